#pragma once

#include <functional>
#include <string>

#include "platform/ads/secondary_listeners.h"

namespace mf {

enum class SecondaryBannerPosition { TopCenter, BottomCenter };

// The secondary mobile ad service: named placements that are loaded and then shown, and a
// banner. Listener callbacks and banner callbacks are delivered on the engine's main loop in
// a later frame than the call that caused them, and never after the listener has expired.
// The calls may throw std::exception on bad arguments.
class SecondaryAdService {
 public:
  virtual ~SecondaryAdService() = default;

  // Starts the service for `gameId`; `listener` hears whether it started.
  virtual void Initialize(const std::string& gameId, bool testMode,
                          SecondaryInitializationListener* listener) = 0;
  // True once a start-up has completed.
  virtual bool IsInitialized() const = 0;

  // Loads an ad for the placement; `listener` hears whether it arrived.
  virtual void Load(const std::string& placementId, SecondaryLoadListener* listener) = 0;
  // Shows the placement's loaded ad, which covers the screen until the user closes it.
  // `listener` hears the start and the completion, or the failure (for instance when
  // nothing is loaded for the placement).
  virtual void Show(const std::string& placementId, SecondaryShowListener* listener) = 0;

  // Where the banner appears.
  virtual void SetBannerPosition(SecondaryBannerPosition position) = 0;
  // Loads the banner placement; `onLoaded` or `onError` (with a message) follows.
  virtual void LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                          std::function<void(const std::string&)> onError) = 0;
  // Shows the loaded banner of the placement.
  virtual void ShowBanner(const std::string& placementId) = 0;
};

}  // namespace mf

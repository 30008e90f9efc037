#pragma once

#include <functional>

#include "platform/ads/ad_types.h"
#include "platform/engine/event.h"

namespace mf {

// A loaded full-screen ad of the primary service (app-open, interstitial or rewarded). It can
// be shown once; it then covers the screen until the user closes it. Every event is delivered
// on the engine's main loop in a later frame than the call that caused it, and never after
// the ad has been freed.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  // The ad covers the screen.
  Event<> opened;
  // The user closed the ad.
  Event<> closed;
  // Show() could not put the ad on the screen.
  Event<AdError> failedToOpen;

  // True while the ad is loaded, not yet shown and not destroyed.
  virtual bool CanShowAd() const = 0;
  // Frees the ad's resources; it leaves the screen without `closed`, and no event follows.
  virtual void Destroy() = 0;
  // The network's answer for this ad.
  virtual ResponseInfo GetResponseInfo() const = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  // Puts the ad on the screen: `opened`, or `failedToOpen` when it cannot be shown.
  virtual void Show() = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  // Puts the ad on the screen: `opened`, or `failedToOpen` when it cannot be shown.
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  using RewardCallback = std::function<void(const Reward&)>;
  // Puts the ad on the screen like the other formats; `onReward` is called on the main loop
  // once the user has watched the ad, before `closed`.
  virtual void Show(RewardCallback onReward) = 0;
};

}  // namespace mf

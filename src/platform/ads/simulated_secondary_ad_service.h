#pragma once

#include "platform/ads/secondary_ad_service.h"
#include "platform/ads/simulated_ads.h"

namespace mf {

// The secondary service over the simulation. A placement must be loaded before it can be
// shown, and a show uses the load up. A shown placement covers the screen until the user
// closes it, then completes or is skipped as the settings said when it was shown. Empty
// placement ids are refused with std::invalid_argument.
class SimulatedSecondaryAdService final : public SecondaryAdService {
 public:
  explicit SimulatedSecondaryAdService(SimulatedAds& sim) : sim_(sim) {}

  void Initialize(const std::string& gameId, bool testMode, SecondaryInitializationListener* listener) override;
  bool IsInitialized() const override { return sim_.secondary.initialized; }
  void Load(const std::string& placementId, SecondaryLoadListener* listener) override;
  void Show(const std::string& placementId, SecondaryShowListener* listener) override;
  void SetBannerPosition(SecondaryBannerPosition position) override;
  void LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                  std::function<void(const std::string&)> onError) override;
  void ShowBanner(const std::string& placementId) override;

 private:
  // The placement's format on the dashboard; SecondaryInterstitial for an unknown one.
  SimulatedFormat FormatOf(const std::string& placementId) const;

  SimulatedAds& sim_;
};

}  // namespace mf

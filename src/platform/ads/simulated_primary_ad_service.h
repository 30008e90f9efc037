#pragma once

#include "platform/ads/primary_ad_service.h"
#include "platform/ads/simulated_ads.h"

namespace mf {

// The primary service over the simulation: start-up and loads answer after the configured
// real time with the outcome the settings gave when the call was made.
class SimulatedPrimaryAdService final : public PrimaryAdService {
 public:
  explicit SimulatedPrimaryAdService(SimulatedAds& sim) : sim_(sim) {}

  void Initialize(InitCallback onComplete) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                     LoadCallback<AppOpenAd> onLoaded) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<RewardedAd> onLoaded) override;

 private:
  template <class Simulated, class Ad>
  void Load(SimulatedFormat format, const std::string& adUnitId, LoadCallback<Ad> onLoaded);

  SimulatedAds& sim_;
};

}  // namespace mf

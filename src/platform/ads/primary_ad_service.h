#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"

namespace mf {

// The primary mobile ad service: banner views and app-open, interstitial and rewarded ads.
// Every callback is delivered on the engine's main loop in a later frame than the call that
// caused it; a caller whose callback may outlive it guards the callback itself.
class PrimaryAdService {
 public:
  using InitCallback = std::function<void(std::optional<InitializationStatus>)>;
  template <class Ad>
  using LoadCallback = std::function<void(std::unique_ptr<Ad>, std::optional<AdError>)>;

  virtual ~PrimaryAdService() = default;

  // Starts the service. `onComplete` receives its adapters' status, or none when the service
  // gave none; a service that cannot start at all never calls back.
  virtual void Initialize(InitCallback onComplete) = 0;

  // A new banner view for the ad unit, of `size` at `position`, owned by the caller.
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;

  // Loads one ad of the format for the ad unit. `onLoaded` receives the ad and no error, or
  // no ad and the error.
  virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                             LoadCallback<AppOpenAd> onLoaded) = 0;
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<RewardedAd> onLoaded) = 0;
};

}  // namespace mf

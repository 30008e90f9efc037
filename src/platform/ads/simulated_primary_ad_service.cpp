/*
 * Serves the primary ad interface from the simulation's settings. Start-up and loads share one
 * pattern: record the call, fix the outcome, then answer in a delayed delivery. The three
 * full-screen formats go through one Load template, which hands a new ad to the callback, while a
 * banner view is returned at once and loads itself later.
 */
#include "platform/ads/simulated_primary_ad_service.h"

#include <utility>

#include "platform/ads/simulated_banner_view.h"
#include "platform/ads/simulated_full_screen_ad.h"

namespace mf {

void SimulatedPrimaryAdService::Initialize(InitCallback onComplete) {
  ++sim_.record.primaryInitCalls;
  std::optional<InitializationStatus> status;
  switch (sim_.settings.init) {
    case SimulatedInit::Fail:
      return;  // a service that cannot start never answers
    case SimulatedInit::NoStatus:
      // The callback still runs, but with an empty status.
      break;
    case SimulatedInit::Ok: {
      // Read at the call, so a connection that returns during the wait is still reported as
      // missing. Being offline is no failure here: a status arrives, with its one entry marked not
      // ready.
      const bool online = sim_.online();
      status = InitializationStatus{{{"simulated", {online, online ? "Ready" : "No network connection"}}}};
      break;
    }
  }
  sim_.Deliver([onComplete = std::move(onComplete), status] { onComplete(status); },
               sim_.settings.initSeconds);
}

std::unique_ptr<BannerView> SimulatedPrimaryAdService::CreateBannerView(const std::string& adUnitId,
                                                                        AdSize size, AdPosition position) {
  return std::make_unique<SimulatedBannerView>(sim_, adUnitId, size, position);
}

template <class Simulated, class Ad>
void SimulatedPrimaryAdService::Load(SimulatedFormat format, const std::string& adUnitId,
                                     LoadCallback<Ad> onLoaded) {
  sim_.RecordLoad(format, adUnitId);
  const std::optional<AdError> error = sim_.LoadOutcome(format);
  // Copied now like the error, so changing the settings during the wait affects only later loads.
  const Reward reward = sim_.settings.reward;
  // The ad is made on delivery: a callback that is dropped frees nothing it never had.
  sim_.Deliver(
      [this, format, adUnitId, error, reward, onLoaded = std::move(onLoaded)] {
        if (error) {
          onLoaded(nullptr, error);
          return;
        }
        // Construction registers the ad and takes the next response, so a failed load uses up no
        // response.
        auto ad = std::make_unique<Simulated>(sim_, format, adUnitId);
        // The other ad classes have no SetReward, so this has to be dropped at compile time for
        // them.
        if constexpr (std::is_same_v<Simulated, SimulatedRewardedAd>) ad->SetReward(reward);
        onLoaded(std::move(ad), std::nullopt);
      },
      sim_.settings.loadSeconds);
}

void SimulatedPrimaryAdService::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&,
                                              LoadCallback<AppOpenAd> onLoaded) {
  Load<SimulatedAppOpenAd>(SimulatedFormat::AppOpen, adUnitId, std::move(onLoaded));
}

void SimulatedPrimaryAdService::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                                   LoadCallback<InterstitialAd> onLoaded) {
  Load<SimulatedInterstitialAd>(SimulatedFormat::Interstitial, adUnitId, std::move(onLoaded));
}

void SimulatedPrimaryAdService::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                               LoadCallback<RewardedAd> onLoaded) {
  Load<SimulatedRewardedAd>(SimulatedFormat::Rewarded, adUnitId, std::move(onLoaded));
}

}  // namespace mf

#include "ads/ad_manager.h"
#include "ads/gdpr_script.h"
#include "content/scenes.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

// Placeholder ad identifiers: the simulated services accept any id. Production ids are
// supplied at release time and never live in the source tree.
void ConfigureAdManager(AdsAdmob& ads) {
  ads.TestMode = false;
  ads.SimplerBanner_ID = "marrowfen-sim/banner";
  ads.AppOpen_ID = "marrowfen-sim/app-open";
  ads.RectangleAd_ID = "marrowfen-sim/rectangle";
  ads.InterstitialAd_ID = "marrowfen-sim/interstitial";
  ads.RewardedAd_ID = "marrowfen-sim/rewarded";
  ads.testBannerAdUnitId = "marrowfen-test/banner";
  ads.testAppOpenAdUnitId = "marrowfen-test/app-open";
  ads.testInterstitialAdUnitId = "marrowfen-test/interstitial";
  ads.testRewardedAdUnitId = "marrowfen-test/rewarded";
  ads._androidGameId = "sim-android-game";
  ads._iOSGameId = "sim-ios-game";
  ads.bannerPlacement = "banner";
  ads.videoPlacement = "Interstitial_Android";
  ads.rewardedVideoPlacement = "Rewarded_Android";
  ads.testAdsSecondary = false;
}

}  // namespace

// The boot scene. For now it holds the ad manager, which stays for the whole run, and the
// consent prompt; the splash screen joins them with the menus.
void BuildSplashScene(Engine& engine) {
  GameObject& adsObject = engine.CreateGameObject("AdsAdmob");
  ConfigureAdManager(adsObject.AddComponent<AdsAdmob>());

  GameObject& consentObject = engine.CreateGameObject("GDPRScript");
  consentObject.AddComponent<GDPRScript>().testDeviceHashedId = "SIMULATED-TEST-DEVICE-0001";
}

}  // namespace mf

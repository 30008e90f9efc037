#include "ads/ad_manager.h"
#include "ads/gdpr_script.h"
#include "content/links_content.h"
#include "content/menu_widgets.h"
#include "content/scenes.h"
#include "menus/boot_loading/splash.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"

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

// The splash picture with the privacy panel over it; the panel waits hidden for 5 seconds.
void BuildSplash(Engine& engine) {
  GameObject& root = engine.CreateGameObject("Splash");
  root.rect = {0, 0, 120, 40};
  auto& splash = root.AddComponent<Splash>();
  splash.SceneName = kMainMenuScene;
  splash.privacyPolicyLink = kPrivacyPolicyLink;

  GameObject& bg = Picture(root, "SplashBg", {0, 0, 120, 40}, "Splash_Marrowfen").gameObject();
  Caption(bg, {50, 18, 20, 1}, "MARROWFEN");
  splash.SplashBg = &bg;

  GameObject& panel = UiObject(root, "PrivacypolicyBg", {25, 8, 70, 24});
  panel.SetActive(false);
  Picture(panel, "Image", {0, 0, 70, 24}, "Panel_Privacy");
  Caption(panel, {2, 1, 30, 1}, "Privacy policy");
  Caption(panel, {2, 3, 66, 8},
          "Marrowfen shows ads, and our ad partners may use your device's advertising data to "
          "choose them. Read our privacy policy to learn what is collected and how to opt out. "
          "Accept to start the game.");
  // The policy's caption is the longest: its control is the widest, so "[Privacy policy]"
  // fits at 80 columns.
  Control(panel, "LoadScene", {3, 18, 16, 3}, "Accept", splash, [](Splash& s) { s.LoadScene(); });
  Control(panel, "PrivacyLink", {22, 18, 26, 3}, "Privacy policy", splash, [](Splash& s) { s.PrivacyLink(); });
  Control(panel, "GameQuit", {51, 18, 16, 3}, "Quit", splash, [](Splash& s) { s.GameQuit(); });
  splash.PrivacypolicyBg = &panel;
}

}  // namespace

// The boot scene: the ad manager, which stays for the whole run, the consent prompt and
// the splash with its privacy panel.
void BuildSplashScene(Engine& engine) {
  GameObject& adsObject = engine.CreateGameObject("AdsAdmob");
  ConfigureAdManager(adsObject.AddComponent<AdsAdmob>());

  GameObject& consentObject = engine.CreateGameObject("GDPRScript");
  consentObject.AddComponent<GDPRScript>().testDeviceHashedId = "SIMULATED-TEST-DEVICE-0001";

  BuildSplash(engine);
}

}  // namespace mf

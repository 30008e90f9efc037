/*
 * Drives the boot screen with two routines: one brings up the privacy panel after a wait, the
 * other starts on acceptance and runs the ad and the scene load. Since loading_ is never reset,
 * one Splash starts at most one load.
 */
#include "menus/boot_loading/splash.h"

#include "ads/ad_manager.h"
#include "data/global_value.h"
#include "platform/engine/engine.h"

namespace mf {

void Splash::Start() { StartRoutine(ShowPrivacyPanel()); }

Routine Splash::ShowPrivacyPanel() {
  co_await WaitForSeconds{5};
  if (GameObject* panel = PrivacypolicyBg.get()) panel->SetActive(true);
}

void Splash::LoadScene() {
  // The panel hides itself at once, but a scripted second accept must not start a second load.
  if (loading_) return;
  loading_ = true;
  engine().prefs().SetString(GlobalValue::GameStarterString, "true");
  StartRoutine(LoadingRoutine(SceneName));
}

void Splash::PrivacyLink() {
  engine().application().OpenURL(privacyPolicyLink);
  engine().messages().Post("Opened the privacy policy in your browser");
}

void Splash::GameQuit() { engine().application().Quit(); }

Routine Splash::LoadingRoutine(std::string scene) {
  // WaitForSeconds counts game time, so with a time scale of 0 the half-second wait before
  // activation would never end.
  engine().time().SetTimeScale(1);
  if (GameObject* bg = SplashBg.get()) bg->SetActive(true);
  if (GameObject* panel = PrivacypolicyBg.get()) panel->SetActive(false);
  co_await WaitForSecondsRealtime{1};
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) ads->ShowAppOpen();
  co_await WaitForSecondsRealtime{1};
  asyn = engine().scenes().LoadSceneAsync(scene);
  // The empty asyn must be caught here, because the lines below dereference it.
  if (!asyn) co_return;  // an unknown scene, already logged
  asyn->allowSceneActivation = false;
  while (asyn->progress() < 0.9f) co_await NextFrame{};
  co_await WaitForSeconds{0.5};
  asyn->allowSceneActivation = true;
}

}  // namespace mf

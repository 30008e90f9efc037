/*
 * Moves the player from the main menu to play, settings or the exit prompt. Play() and
 * OnSettingsClick() open the next screen first and then dispose of this one, while OnExitClick()
 * leaves the menu alive under the prompt. Ads are requested at the start of each of these three
 * steps and are skipped when there is no ad manager.
 */
#include "menus/main_menu/main_menu.h"

#include "ads/ad_manager.h"
#include "data/global_value.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/settings_sound/sound_manager.h"
#include "menus/settings_sound/volume_text.h"
#include "menus/top_panel_store/top_panel_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

// May be null, so callers test the result before using it.
AdsAdmob* Ads() { return AdsAdmob::Instance.get(); }

}  // namespace

void MainMenu::Awake() {
  Singleton::Awake();
  screenMngr = ScreenManager::Instance();
  if (Button* settings = btnSettings.get()) settings->onClick.Add([this] { OnSettingsClick(); });
}

void MainMenu::OnEnable() {
  if (ScreenManager* screens = screenMngr.get()) screens->screens = Screens::Menu;
}

void MainMenu::Update() {
  // GetKey stays true for as long as the key is held; without the isExit test a new prompt would
  // open on each of those frames.
  if (!isExit && engine().input().GetKey("Escape")) OnExitClick();
}

void MainMenu::OnDisable() { Dispose(); }

void MainMenu::Play() {
  if (AdsAdmob* ads = Ads()) ads->ShowInterStitial();
  UIManager::Instance()->InitCharacterSelection();
  engine().log().Info(" is BGvolium  in Second " + VolumeText(GlobalValue::BgVolume()));
  SoundManager::Click(Audio::play);
  Dispose();
}

void MainMenu::OnSettingsClick() {
  if (AdsAdmob* ads = Ads()) ads->ShowRectangle();
  engine().Instantiate(winSettings);
  SoundManager::Click(Audio::other);
  if (TopPanelController* panel = TopPanelController::Live()) panel->Dispose();
  if (GameObject* camera = UIManager::Instance()->cam.get()) camera->SetActive(true);
  Dispose();
}

void MainMenu::OnExitClick() {
  if (AdsAdmob* ads = Ads()) {
    ads->ShowSecondaryInterstitial();
    ads->ShowRectangle();
  }
  engine().Instantiate(winExit);
  SoundManager::Click(Audio::other);
}

void MainMenu::AcceptPrivacy() {
  if (GameObject* panel = Privacypolicy.get()) panel->SetActive(false);
  GlobalValue::SetPrivacypoilcy(1);
}

void MainMenu::Decline() { engine().application().Quit(); }

void MainMenu::Rat() {
  engine().application().OpenURL(ratLink);
  engine().messages().Post("Opened more games in your browser");
}

void MainMenu::promo1() {
  engine().application().OpenURL(promo1Link);
  engine().messages().Post("Opened the new game's page in your browser");
}

// The animal model is created by UIManager under its own `loc`, so it is destroyed by name here as
// well as the menu's object.
void MainMenu::Dispose() {
  // Never creates a UIManager: this also runs while the scene is being unloaded.
  if (UIManager* ui = engine().FindObjectOfType<UIManager>()) engine().Destroy(ui->Character.get());
  engine().Destroy(&gameObject());
}

}  // namespace mf

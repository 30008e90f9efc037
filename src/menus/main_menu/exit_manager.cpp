/*
 * Wires the exit prompt's two answers and keeps the shared MainMenu::isExit in step with the
 * prompt's life. Both the no button and deactivation end in Dispose(), which frees the flag.
 */
#include "menus/main_menu/exit_manager.h"

#include "ads/ad_manager.h"
#include "menus/main_menu/main_menu.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"

namespace mf {

void ExitManager::Awake() {
  MainMenu::isExit.Set(this);
  if (Button* yes = btnYes.get()) yes->onClick.Add([this] { engine().application().Quit(); });
  if (Button* no = btnNo.get()) no->onClick.Add([this] { OnNoClick(); });
}

void ExitManager::OnDisable() { Dispose(); }

void ExitManager::OnNoClick() {
  // MainMenu::OnExitClick() asked for this rectangle when it opened the prompt.
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) ads->HideRectangle();
  SoundManager::Click(Audio::other);
  Dispose();
}

void ExitManager::Dispose() {
  MainMenu::isExit.Clear();
  engine().Destroy(&gameObject());
}

}  // namespace mf

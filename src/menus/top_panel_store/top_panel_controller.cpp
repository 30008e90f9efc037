/*
 * Drives the bar that shows the balances, the current animal and the player's progress, and that
 * handles the store and back buttons. Start takes the wallets from the ScreenManager's object,
 * follows them and fills in the profile once. The back button has no history to consult: it acts
 * on the screen value that the ScreenManager holds, so each screen has to set that value when it
 * opens.
 */
#include "menus/top_panel_store/top_panel_controller.h"

#include <string>

#include "data/characters_data.h"
#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "menus/animal_selection/character_selection.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/map_selection/map_manager.h"
#include "menus/settings_sound/settings_manager.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf {

TopPanelController* TopPanelController::Live() {
  // The registered instance is empty until Awake has run; the scene search covers that case and
  // may itself find nothing.
  if (TopPanelController* live = m_instance.get()) return live;
  return Engine::Current().FindObjectOfType<TopPanelController>();
}

void TopPanelController::Awake() {
  Singleton::Awake();
  screenMngr = engine().FindObjectOfType<ScreenManager>();
}

void TopPanelController::Start() {
  if (screenMngr) {
    coinManager = screenMngr->GetComponent<CoinManager>();
    diamondManager = screenMngr->GetComponent<DiamondManager>();
  }
  // The click handler keeps this reference instead of a plain pointer, so it can test whether the
  // panel still exists before using it.
  const Ref<TopPanelController> self(this);
  wallets_.Follow(*this, coinManager.get(), diamondManager.get());
  GetProfileData();
  if (btnStore)
    btnStore->onClick.Add([self] {
      if (self) self->OnStoreClick();
    });
}

void TopPanelController::OnDestroy() {
  wallets_.Stop();
}

void TopPanelController::UpdateCoins(std::int32_t coin) {
  if (txtCoins) txtCoins->SetText(std::to_string(coin));
}

void TopPanelController::UpdateDiamonds(std::int32_t diamond) {
  if (txtDiamonds) txtDiamonds->SetText(std::to_string(diamond));
}

void TopPanelController::GetProfileData() {
  if (charactersData) {
    const int i = charactersData->CurrentPlayerIndex();
    // A negative index means there is no current animal, and the picture and name stay as they
    // were.
    if (i >= 0) {
      const Characters& animal = charactersData->characters[static_cast<std::size_t>(i)];
      if (imgPlayerProfile) imgPlayerProfile->picture = animal.characterShownSprite;
      if (txtPlayerName) txtPlayerName->SetText(animal.name);
    }
  }
  const PlayerData* profile = PlayerDataManager::Instance()->playerData;
  if (!profile) return;
  const Player& p = profile->player;
  if (txtLevelUpRequiredScore) {
    // With 40 points of 100 needed, this reads "40/100" and the slider below stands at 40 of 100.
    txtLevelUpRequiredScore->SetText(std::to_string(p.currentXP) + "/" +
                                     std::to_string(p.requiredXP));
  }
  if (scoreSlider) {
    // The range is set before the value, so the new value is not measured against the previous
    // level's maximum.
    scoreSlider->maxValue = static_cast<float>(p.requiredXP);
    scoreSlider->SetValue(static_cast<float>(p.currentXP));
  }
}

void TopPanelController::OnStoreClick() {
  SoundManager::Click(Audio::other);
  engine().Instantiate(winStore);
}

void TopPanelController::OnBackButtonClick() {
  SoundManager::Click(Audio::other);
  if (!screenMngr) return;
  switch (screenMngr->screens) {
    case Screens::Settings:
      // Only the window is closed here, so the screen value is put back by hand; the next back
      // press then takes the CharacterSelection branch.
      screenMngr->screens = Screens::CharacterSelection;
      SettingsManager::Instance()->Dispose();
      break;
    case Screens::CharacterSelection:
      UIManager::Instance()->InitMenu();
      CharacterSelection::Instance()->Dispose();
      // The panel goes along with the selection screen; the other two branches keep it.
      Dispose();
      break;
    case Screens::MissionGroups:
      UIManager::Instance()->InitCharacterSelection();
      MapManager::Instance()->Dispose();
      MapManager::Instance()->ClearMissionGroups();
      break;
    // On any other screen the press makes its sound and moves nothing.
    default:
      break;
  }
}

void TopPanelController::Dispose() {
  engine().Destroy(&gameObject());
}

}  // namespace mf

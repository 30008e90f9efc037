/*
 * Creates menu screens from template names and picks the first one from the navigator's isGamePlay
 * flag. Later screens call the Init methods to move on, and those for the menu, animal selection
 * and maps also switch the camera.
 */
#include "menus/main_menu/ui_manager.h"

#include "data/game_data.h"
#include "data/navigator.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/engine.h"

namespace mf {

void UIManager::Start() {
  EventHandlerMaps* navigator = EventHandlerMaps::Instance();
  if (navigator->isGamePlay) {
    engine().log().Info("Character");
    InitCharacterSelection();
    // The second top panel removes itself as a duplicate: exactly one stays.
    InitTopPanel();
  } else {
    engine().log().Info("maninmenu");
    InitMenu();
  }
  // Cleared once it has been read, so the next start opens the main menu unless the flag is set
  // again.
  navigator->isGamePlay = false;
}

void UIManager::InitMenu() {
  engine().Instantiate(menuObj);
  const int current = engine().Service<GameData>().charactersData.CurrentPlayerIndex();
  // An index outside the list leaves the menu without a model: with 3 entries, only 0 to 2 pass.
  if (current >= 0 && static_cast<std::size_t>(current) < CharacterList.size()) {
    Character = engine().Instantiate(CharacterList[static_cast<std::size_t>(current)], loc.get());
  }
  if (GameObject* camera = cam.get()) camera->SetActive(true);
}

void UIManager::InitCharacterSelection() {
  InitTopPanel();
  if (GameObject* camera = cam.get()) camera->SetActive(false);
  engine().Instantiate(characterSelectionObj);
}

void UIManager::InitTopPanel() { engine().Instantiate(winTopPanel); }

void UIManager::InitMaps() {
  engine().Instantiate(winMapSelection);
  if (GameObject* camera = cam.get()) camera->SetActive(true);
  SoundManager::Click(Audio::other);
}

void UIManager::InitLoading() { engine().Instantiate(winLoading); }

}  // namespace mf

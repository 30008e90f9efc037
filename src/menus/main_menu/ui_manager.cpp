#include "menus/main_menu/ui_manager.h"

#include "data/characters_data.h"
#include "data/game_data.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/engine.h"

namespace mf {

void UIManager::InitMenu() {
  engine().Instantiate(menuObj);
  const int current = engine().Service<GameData>().charactersData.CurrentPlayerIndex();
  if (current >= 0 && static_cast<std::size_t>(current) < CharacterList.size()) {
    Character = engine().Instantiate(CharacterList[static_cast<std::size_t>(current)], loc.get());
  }
  if (cam) cam->SetActive(true);
}

void UIManager::InitCharacterSelection() {
  InitTopPanel();
  if (cam) cam->SetActive(false);
  engine().Instantiate(characterSelectionObj);
}

void UIManager::InitTopPanel() { engine().Instantiate(winTopPanel); }

void UIManager::InitMaps() {
  engine().Instantiate(winMapSelection);
  if (cam) cam->SetActive(true);
  SoundManager::Click(Audio::other);
}

void UIManager::InitLoading() { engine().Instantiate(winLoading); }

}  // namespace mf

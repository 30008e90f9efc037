#pragma once

#include <string>
#include <vector>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;

// Creates the menu screens from their templates. On its first frame it opens the main menu,
// or, when the navigator says the player has come back from gameplay, the animal selection
// screen with the top panel; either way it then clears the navigator's isGamePlay.
class UIManager : public Singleton<UIManager> {
 public:
  static constexpr const char* kTypeName = "UIManager";

  // Template names, set by the scene.
  std::string winTopPanel, menuObj, characterSelectionObj, winMapSelection, winLoading;
  // The display model template of each roster animal, indexed like the roster.
  std::vector<std::string> CharacterList;
  Ref<GameObject> loc;        // the parent of the main menu's animal model
  Ref<GameObject> cam;        // the menu camera: off on the animal selection screen
  Ref<GameObject> Character;  // the model the main menu shows now, or none

  // Logs "Character" and opens the animal selection screen with one top panel after
  // gameplay, else logs "maninmenu" and opens the main menu; clears isGamePlay.
  void Start() override;

  // The main menu from menuObj, the current animal's model under `loc` (kept in
  // Character), then `cam` on.
  void InitMenu();
  // InitTopPanel(), `cam` off, then the animal selection screen.
  void InitCharacterSelection();
  // A top panel from winTopPanel (a second live one removes itself).
  void InitTopPanel();
  // The map screen, `cam` on, then the `other` click sound.
  void InitMaps();
  // The loading screen, which loads the gameplay scene.
  void InitLoading();
};

}  // namespace mf

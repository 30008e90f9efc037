#pragma once

#include <string>
#include <vector>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;

// Creates the menu screens from their templates.
class UIManager : public Singleton<UIManager> {
 public:
  static constexpr const char* kTypeName = "UIManager";

  // Template names.
  std::string winTopPanel, menuObj, characterSelectionObj, winMapSelection, winLoading;
  // The display model of each roster animal, indexed like the roster.
  std::vector<std::string> CharacterList;
  Ref<GameObject> loc;        // where the main menu's model stands
  Ref<GameObject> cam;        // the menu camera: off on the animal selection screen
  Ref<GameObject> Character;  // the model the main menu shows now, or none

  // The main menu, with the current animal's model under `loc`; `cam` on.
  void InitMenu();
  // The top panel, then the animal selection screen; `cam` off.
  void InitCharacterSelection();
  // The top panel (a second one removes itself).
  void InitTopPanel();
  // The map screen; `cam` on; the `other` click sound.
  void InitMaps();
  // The loading screen.
  void InitLoading();
};

}  // namespace mf

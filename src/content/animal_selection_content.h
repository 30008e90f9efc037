#pragma once

namespace mf {

class Engine;

// Template names of the menu's shop side.
inline constexpr const char* kCharacterSelectionTemplate = "characterSelectionObj";
inline constexpr const char* kTopPanelTemplate = "winTopPanel";
inline constexpr const char* kStoreTemplate = "winStore";

// The menu scene's shop side: the animal selection screen `characterSelectionObj` with its
// customization, attributes and skills tabs, the top panel `winTopPanel` and the store
// window `winStore`. Widgets are named after their fields, controls without one after the
// operation they call ("LeftClick", "TopButtonsClick1", "OnPanelButtonClick3"), and the
// attribute rows after their class ("PlayerHealthManager/btnPlus"). It also registers the
// roster's model templates the selection screen shows. The menu scene builder calls it
// once per engine.
void RegisterAnimalSelectionTemplates(Engine& engine);

}  // namespace mf

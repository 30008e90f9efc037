#pragma once

#include <string>

namespace mf {

class Engine;

// Template names of the menu's own screens.
inline constexpr const char* kMenuTemplate = "menuObj";
inline constexpr const char* kExitTemplate = "winExit";
inline constexpr const char* kSettingsTemplate = "winSettings";

// The main menu `menuObj` (Play, settings, exit, the privacy panel, other games), the exit
// prompt `winExit`, the settings window `winSettings` and one display model per roster
// animal. Widgets are named after their fields, controls without one after the operation
// they call ("Play", "OnExitClick", "Next", "mediam", "BackBtn").
void RegisterMainMenuTemplates(Engine& engine);

// The main menu's display model of a roster animal, from the animal's characterObject
// ("Player_Lion" shows as "Model_Lion").
std::string DisplayModelTemplate(const std::string& characterObject);

}  // namespace mf

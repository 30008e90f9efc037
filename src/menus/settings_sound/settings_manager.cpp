#include "menus/settings_sound/settings_manager.h"

namespace mf {

void SettingsManager::Dispose() { engine().Destroy(&gameObject()); }

}  // namespace mf

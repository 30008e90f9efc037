#include "menus/map_selection/map_manager.h"

namespace mf {

void MapManager::Dispose() { engine().Destroy(&gameObject()); }

void MapManager::ClearMissionGroups() {}

}  // namespace mf

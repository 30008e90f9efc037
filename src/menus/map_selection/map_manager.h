#pragma once

#include "data/singleton.h"

namespace mf {

// The map and mission selection screen.
class MapManager : public Singleton<MapManager> {
 public:
  static constexpr const char* kTypeName = "MapManager";

  // Destroys the screen.
  void Dispose();
  // Removes the mission-group buttons the screen spawned.
  void ClearMissionGroups();
};

}  // namespace mf

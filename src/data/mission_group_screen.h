#pragma once

namespace mf {

// What the navigator asks of the map and mission selection screen when the mission group
// changes. The screen component inherits this as well as Component; the navigator finds it
// in the loaded scenes and, in a scene without one (gameplay), does without.
class MissionGroupScreen {
 public:
  virtual ~MissionGroupScreen() = default;
  // Refreshes the screen's Play button for the newly active mission.
  virtual void PlayButtonHandler() = 0;
  // Shows the mission group at position `id` of the active map.
  virtual void SelectMissionGroup(int id) = 0;
};

}  // namespace mf

/*
 * Keeps the active map, mission group and mission as pointers into the catalogue's own vectors, so
 * growing or replacing those vectors would leave the pointers dangling. Waking applies the saved
 * flags first and then searches them for the first incomplete records; later map and group changes
 * reuse the same searches and setters. The step-by-step moves treat a record's Id as its position
 * in its vector, a match that progress_store::Reset establishes.
 */
#include "data/navigator.h"

#include "data/game_data.h"
#include "data/global_value.h"
#include "data/mission_group_screen.h"
#include "data/my_initializer.h"
#include "data/progress_store.h"

namespace mf {

// The record is stored before the event fires, so a listener that asks for the active map gets the
// new one.
void EventHandlerMaps::SetActiveMap(Maps* map) {
  _activeMap = map;
  MapChanged.Invoke(_activeMap);
}

void EventHandlerMaps::SetActiveMissionGroup(MissionGroups* group) {
  _missionGroup = group;
  MissionGroupChanged.Invoke(_missionGroup);
}

void EventHandlerMaps::SetActiveMission(Missions* mission) {
  _mission = mission;
  MissionChanged.Invoke(_mission);
}

void EventHandlerMaps::Awake() {
  Singleton::Awake();
  // A duplicate still runs these steps before it goes at the end of the frame, so the saved
  // progress is applied to the shared catalogue again; nobody listens to it yet.
  if (const MyInitializer* boot = engine().FindObjectOfType<MyInitializer>()) mapsData = boot->mapsData;
  if (!mapsData) mapsData = &engine().Service<GameData>().mapsData;
  // The order of these three steps matters: parsing reads SavedLevelDataJson, and the selection
  // reads the Completed flags that parsing sets.
  SavedLevelDataJson = GlobalValue::SaveMapData();
  ParseAllLevels("");
  UpdateSelectedMission();
}

void EventHandlerMaps::UpdateSelectedMission() {
  SetActiveMap(GetFirstIncompleteMap());
  SetActiveMissionGroup(GetFirstIncompleteMissionGroup(ActiveMap()));
  SetActiveMission(GetFirstIncompleteMission(ActiveMissionGroup()));
}

// Goes by the groups' Completed flags, not the map's own. With map 0 fully completed and map 1
// holding groups {true, false}, it returns map 1. A map without groups has nothing incomplete and
// is passed over.
Maps* EventHandlerMaps::GetFirstIncompleteMap() const {
  if (!mapsData || mapsData->maps.empty()) return nullptr;
  for (Maps& map : mapsData->maps) {
    for (const MissionGroups& group : map.missionGroups) {
      if (!group.Completed) return &map;
    }
  }
  return &mapsData->maps.back();
}

MissionGroups* EventHandlerMaps::GetFirstIncompleteMissionGroup(Maps* map) const {
  if (!map || map->missionGroups.empty()) return nullptr;
  for (MissionGroups& group : map->missionGroups) {
    // The last mission stands for the whole group: missions {false, true} count as done, {true,
    // false} do not. The empty check must come first, because back() on an empty vector is
    // undefined.
    if (!group.missions.empty() && !group.missions.back().Completed) return &group;
  }
  return &map->missionGroups.back();
}

Missions* EventHandlerMaps::GetFirstIncompleteMission(MissionGroups* missionGroup) const {
  if (!missionGroup || missionGroup->missions.empty()) return nullptr;
  for (Missions& mission : missionGroup->missions) {
    if (!mission.Completed) return &mission;
  }
  return &missionGroup->missions.back();
}

// Compares the Id field rather than indexing, so an unknown id gives nullptr instead of an
// out-of-range access.
MissionGroups* EventHandlerMaps::GetMissionGroupWithId(int id) const {
  if (!_activeMap) return nullptr;
  for (MissionGroups& group : _activeMap->missionGroups) {
    if (group.Id == id) return &group;
  }
  return nullptr;
}

void EventHandlerMaps::ActivateMap(Maps* map) {
  SetActiveMap(map);
  SetActiveMissionGroup(GetFirstIncompleteMissionGroup(ActiveMap()));
  SetActiveMission(GetFirstIncompleteMission(ActiveMissionGroup()));
}

void EventHandlerMaps::ChangeMissionGroup(int id) {
  if (_missionGroup && _missionGroup->Id == id) return;
  if (MissionGroups* group = GetMissionGroupWithId(id)) {
    SetActiveMissionGroup(group);
    SetActiveMission(GetFirstIncompleteMission(group));
  }
  // The flags live on the catalogue's own map at the active map's position.
  const int mapId = _activeMap ? _activeMap->Id : -1;
  // The negative test has to precede the cast, since -1 would become a huge unsigned position.
  if (!mapsData || mapId < 0 || static_cast<std::size_t>(mapId) >= mapsData->maps.size()) {
    engine().log().Error("EventHandlerMaps.ChangeMissionGroup: no active map for mission group position " +
                         std::to_string(id));
    return;
  }
  auto& groups = mapsData->maps[static_cast<std::size_t>(mapId)].missionGroups;
  if (id < 0 || static_cast<std::size_t>(id) >= groups.size()) {
    engine().log().Error("EventHandlerMaps.ChangeMissionGroup: position " + std::to_string(id) +
                         " is out of range (map " + std::to_string(mapId) + " has " +
                         std::to_string(groups.size()) + " mission groups)");
    return;
  }
  // Clearing the whole map's groups first leaves one selected group in it, whichever was selected
  // before.
  for (MissionGroups& group : groups) group.selected = false;
  groups[static_cast<std::size_t>(id)].selected = true;

  // The screen is told last, when the active records and the `selected` flags are both in place.
  if (auto* screen = engine().FindObjectOfType<MissionGroupScreen>()) {
    screen->PlayButtonHandler();
    screen->SelectMissionGroup(id);
  }
}

void EventHandlerMaps::NextMission() {
  if (!_mission || !_missionGroup) return;
  // Widened before adding, so an Id at the top of the int range cannot overflow. In a group of
  // three, Id 2 gives n = 3, which the next line turns away.
  const auto n = static_cast<long long>(_mission->Id) + 1;
  if (n < 0 || n >= static_cast<long long>(_missionGroup->missions.size())) return;
  SetActiveMission(&_missionGroup->missions[static_cast<std::size_t>(n)]);
}

void EventHandlerMaps::PreviousMission() {
  // An Id below 1 is stopped here because the unsigned value below cannot hold a negative
  // position.
  if (!_mission || !_missionGroup || _mission->Id < 1) return;
  const auto n = static_cast<std::size_t>(_mission->Id) - 1;
  if (n >= _missionGroup->missions.size()) return;
  SetActiveMission(&_missionGroup->missions[n]);
}

void EventHandlerMaps::NextMap() {
  if (!_activeMap || !mapsData) return;
  const auto n = static_cast<long long>(_activeMap->Id) + 1;
  if (n < 0 || n >= static_cast<long long>(mapsData->maps.size())) return;
  ActivateMap(&mapsData->maps[static_cast<std::size_t>(n)]);
}

void EventHandlerMaps::PreviousMap() {
  if (!_activeMap || !mapsData || _activeMap->Id < 1) return;
  const auto n = static_cast<std::size_t>(_activeMap->Id) - 1;
  if (n >= mapsData->maps.size()) return;
  ActivateMap(&mapsData->maps[n]);
}

void EventHandlerMaps::SelectMap(int id) {
  // Without a catalogue the count is 0, so each id fails the range check and mapsData is not
  // dereferenced further down.
  const std::size_t count = mapsData ? mapsData->maps.size() : 0;
  if (id < 0 || static_cast<std::size_t>(id) >= count) {
    engine().log().Error("EventHandlerMaps.SelectMap: position " + std::to_string(id) +
                         " is out of range (" + std::to_string(count) + " maps)");
    return;
  }
  ActivateMap(&mapsData->maps[static_cast<std::size_t>(id)]);
}

Maps* EventHandlerMaps::GetMapWithName(std::string_view name) const {
  if (!mapsData) return nullptr;
  for (Maps& map : mapsData->maps) {
    if (map.name == name) return &map;
  }
  return nullptr;
}

Maps* EventHandlerMaps::GetMapWithId(int id) const {
  if (!mapsData) return nullptr;
  for (Maps& map : mapsData->maps) {
    if (map.Id == id) return &map;
  }
  return nullptr;
}

// The result of Restore is not used: after a failed restore, waking still goes on to select from
// the flags the catalogue already has.
void EventHandlerMaps::ParseAllLevels(std::string_view name_) {
  if (!mapsData) return;
  progress_store::Restore(engine(), *mapsData, SavedLevelDataJson, name_);
}

}  // namespace mf

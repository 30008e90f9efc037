#pragma once

#include <string>
#include <string_view>

#include "data/catalogue.h"
#include "data/singleton.h"
#include "platform/engine/event.h"

namespace mf {

// The level navigator: the one place that knows the active map, mission group and mission.
// It applies the saved progress when it wakes, makes the first incomplete map, group and
// mission active, moves between them on request and announces every change. It lives on
// an object of its own kept across scene loads, so the gameplay scene reads the choice made
// in the menu from the same object; a copy brought by a later menu scene removes itself.
//
// Writing an active record stores it and announces it, even when it is already active.
// Operations that change several write them map, group, mission, and each later step sees
// the records as they stand after the earlier announcements. Nothing here reads `unlock`:
// the screens decide what the player may start.
class EventHandlerMaps final : public Singleton<EventHandlerMaps> {
 public:
  static constexpr const char* kTypeName = "EventHandlerMaps";

  using MapDelegate = Event<Maps*>::Listener;
  using MissionGroupDelegate = Event<MissionGroups*>::Listener;
  using MissionDelegate = Event<Missions*>::Listener;

  // The catalogue, taken from the boot object when the navigator wakes.
  MapsData* mapsData = nullptr;
  // True while coming back from the gameplay scene to the menu; the menu clears it.
  bool isGamePlay = false;

  // Announce a new active record (nullptr when a search found nothing).
  Event<Maps*> MapChanged;
  Event<MissionGroups*> MissionGroupChanged;
  Event<Missions*> MissionChanged;

  // The saved progress text, read from "SaveMapData" when the navigator wakes.
  std::string SavedLevelDataJson;

  // The active records (nullptr before the first selection). They point into the catalogue.
  Maps* ActiveMap() const { return _activeMap; }
  MissionGroups* ActiveMissionGroup() const { return _missionGroup; }
  Missions* ActiveMission() const { return _mission; }
  // Store the record, then announce it.
  void SetActiveMap(Maps* map);
  void SetActiveMissionGroup(MissionGroups* group);
  void SetActiveMission(Missions* mission);

  // Registers (Singleton), takes the boot object's catalogue (with no boot object in the
  // scenes, the game's shared one), reads the saved text, applies it and selects the first
  // incomplete map, group and mission.
  void Awake() override;

  // Map, then group, then mission: each the first incomplete one.
  //   map: the first map with a group whose Completed is false (the last map when none);
  //   group: the first group with missions whose last mission is not Completed (the map's
  //          last group when none; the group's own Completed is not read);
  //   mission: the first mission not Completed (the last one when all are).
  void UpdateSelectedMission();

  // Makes the group with Id `id` of the active map active, with its first incomplete
  // mission; sets `selected` on that group only (not saved here); then tells the map and
  // mission selection screen, when one is loaded. Nothing at all when `id` is already the
  // active group's Id. A position outside the active map's groups logs an error and stops
  // before the flags (after the announcements, if a group with that Id was found).
  void ChangeMissionGroup(int id);

  // One mission along the active group; nothing (and no announcement) past either end.
  void NextMission();
  void PreviousMission();
  // One map along the catalogue, with that map's first incomplete group and mission;
  // nothing past either end. The moves never wrap around.
  void NextMap();
  void PreviousMap();
  // Map at position `id`, with its first incomplete group and mission (announced again even
  // when it is the active map). A position outside the catalogue logs an error and changes
  // nothing.
  void SelectMap(int id);

  // The first map with exactly this name / this Id, or nullptr.
  Maps* GetMapWithName(std::string_view name) const;
  Maps* GetMapWithId(int id) const;

  // Applies SavedLevelDataJson onto the catalogue (root member "Maps" + name_). An
  // unreadable text is logged and kept aside; the catalogue keeps its flags.
  void ParseAllLevels(std::string_view name_);

 private:
  Maps* GetFirstIncompleteMap() const;
  MissionGroups* GetFirstIncompleteMissionGroup(Maps* map) const;
  Missions* GetFirstIncompleteMission(MissionGroups* missionGroup) const;
  MissionGroups* GetMissionGroupWithId(int id) const;
  // ActiveMap = map, then its first incomplete group and that group's first incomplete mission.
  void ActivateMap(Maps* map);

  Maps* _activeMap = nullptr;
  MissionGroups* _missionGroup = nullptr;
  Missions* _mission = nullptr;
};

}  // namespace mf

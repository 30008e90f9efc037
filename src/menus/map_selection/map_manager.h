#pragma once

#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/mission_group_screen.h"
#include "data/navigator.h"
#include "data/singleton.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class GameObject;
class ScreenManager;
class Text;

// The map and mission selection screen. It holds no choice of its own: every move goes
// through the navigator, and the screen follows the navigator's announcements, so what the
// navigator holds when Play is pressed is what the gameplay scene plays. The missions
// window shows the current map, one button per mission group, and the current mission's
// details (or the survival texts); the maps window shows one button per map with its lock.
class MapManager : public Singleton<MapManager>, public MissionGroupScreen {
 public:
  static constexpr const char* kTypeName = "MapManager";

  // --- Template settings ---------------------------------------------------------------
  Ref<GameObject> winMaps, winMissions;
  Ref<GameObject> MissionDetail, ModeDetail;
  Ref<GameObject> missionGroupParent;
  std::string missionGroupTemplate;
  // Where the i-th group button goes; as many as the most groups of any map.
  std::vector<Ref<GameObject>> missionGroupPosition;
  std::string missionMapTemplate;
  // The parent of the i-th map button; as many as there are maps.
  std::vector<Ref<GameObject>> missionMapPosition;
  Ref<Button> btnMapBack, btnMapNext, btnLevelBack, btnLevelNext, btnStart;
  Ref<Button> btnDaimondReward;  // offers nothing: left out of the template
  Ref<Text> txtMissionHeader, txtMissionObjective, txtRewardCoins, txtRewardDiamonds;
  Ref<Text> MapSelect, LevelNumberText, MissionDescription;
  Ref<Text> txtSurvivalCoins, txtmodeDescription, txtmodeObjective;

  // --- State -----------------------------------------------------------------------------
  std::vector<Ref<GameObject>> obj;     // group buttons, by group index in the current map
  std::vector<Ref<GameObject>> mapObj;  // map buttons, by catalogue index
  Maps* ActiveMap_ = nullptr;
  MissionGroups* ActiveMissionGroup_ = nullptr;
  Missions* ActiveMission_ = nullptr;  // not moved while a survival group is current
  Ref<EventHandlerMaps> eventHandlerMaps;
  Ref<ScreenManager> screenMngr;

  // Registers, finds the ScreenManager and the navigator.
  void Awake() override;
  // Shows the navigator's map and mission, follows its announcements, wires the buttons,
  // spawns the group buttons, shows the missions window and sets the detail panels and
  // Play for the navigator's group and mission.
  void Start() override;

  // One button per catalogue map under missionMapPosition[i]; an unlocked map's button
  // calls OnMapClick(i), a locked one is not interactable and shows its lock. Buttons of
  // an earlier call are removed first.
  void SpawnMaps();
  // One button per group of the current map, then the current group highlighted.
  void SpawnMissionGroups();
  // Highlights the button of group `id` only.
  void SelectMissionGroup(int id) override;
  // Survival: the mode panel and Play enabled. Missions: the details, and Play enabled
  // exactly when the navigator's mission is unlocked.
  void PlayButtonHandler() override;
  // Back to the missions window, then map `index` through the navigator, groups rebuilt.
  void OnMapClick(int index);
  // true: the maps window (screen MapSelection); false: the missions window (MissionGroups).
  void PanelHandler(bool val);
  // Destroys every spawned group button.
  void ClearMissionGroups();
  // Destroys the screen.
  void Dispose();

  // The map moves rebuild the group buttons; the mission moves play the `other` sound.
  // Past either end nothing moves.
  void NextMap();
  void PreviousMap();
  void NextMission();
  void PreviousMission();
  // The top panel goes, the loading screen opens, this screen goes.
  void OnPlayClick();

  // Follow the navigator.
  void UpdateMap(Maps* map);
  void UpdateMissionGroup(MissionGroups* group);
  // Survival group: the three survival texts only. Otherwise the mission's texts,
  // "<Id + 1>/<missions in the group>", and the mission buttons.
  void UpdateMission(Missions* mission);
  // Back enabled past the first mission, next before the last.
  void UpdateButtons();

 private:
  // The navigator's current group, looked up in the catalogue by Id.
  MissionGroups* CurrentGroup() const;
  void RebuildGroups();

  ScopedConnection<EventHandlerMaps, Maps*> mapListener_;
  ScopedConnection<EventHandlerMaps, MissionGroups*> groupListener_;
  ScopedConnection<EventHandlerMaps, Missions*> missionListener_;
};

}  // namespace mf

/*
 * Shows the missions of the navigator's current map and lets the player move between maps, groups
 * and levels. The buttons ask EventHandlerMaps to move, and its change events come back through
 * the listeners, which refresh the cached pointers and labels. The group buttons and the Play
 * state are not refreshed by those listeners, so methods that change the map or the mission call
 * RebuildGroups() or PlayButtonHandler() afterwards. Play hands over to the loading screen and
 * destroys this one.
 */
#include "menus/map_selection/map_manager.h"

#include <string>

#include "menus/main_menu/screen_manager.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/map_selection/map_btn_controller.h"
#include "menus/map_selection/mission_group_controller.h"
#include "menus/settings_sound/sound_manager.h"
#include "menus/top_panel_store/top_panel_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace mf {
namespace {

// This helper and the three after it do nothing when the reference is empty, so a scene may leave
// out a label, panel or button.
void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->SetText(std::move(text));
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (Button* b = button.get()) b->interactable = interactable;
}

void OnClick(const Ref<Button>& button, std::function<void()> action) {
  if (Button* b = button.get()) b->onClick.Add(std::move(action));
}

}  // namespace

void MapManager::Awake() {
  Singleton::Awake();
  screenMngr = ScreenManager::Instance();
  eventHandlerMaps = EventHandlerMaps::Instance();
}

void MapManager::Start() {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  // Without a navigator or its map data the screen stays unwired, Play button included.
  if (!navigator || !navigator->mapsData) return;
  UpdateMap(navigator->ActiveMap());
  // Set before UpdateMission(), which takes the total in the level label from this group.
  ActiveMissionGroup_ = navigator->ActiveMissionGroup();
  UpdateMission(navigator->ActiveMission());

  missionListener_ = Listen(navigator, &EventHandlerMaps::MissionChanged, [this](Missions* m) { UpdateMission(m); });
  groupListener_ =
      Listen(navigator, &EventHandlerMaps::MissionGroupChanged, [this](MissionGroups* g) { UpdateMissionGroup(g); });
  mapListener_ = Listen(navigator, &EventHandlerMaps::MapChanged, [this](Maps* m) { UpdateMap(m); });

  OnClick(btnStart, [this] { OnPlayClick(); });

  // The map arrows are wired unless the next map exists without any group. On the last map
  // they stay wired too: the navigator does not move past the end.
  const auto& maps = navigator->mapsData->maps;
  // With 3 maps and map 0 active, next is 1 and the arrows depend on map 1 having a group. With
  // map 2 active, next is 3, past the end, and the size test must come first so that maps[3] is
  // never read.
  const std::size_t next = static_cast<std::size_t>(navigator->ActiveMap()->Id) + 1;
  if (next >= maps.size() || !maps[next].missionGroups.empty()) {
    OnClick(btnMapBack, [this] { PreviousMap(); });
    OnClick(btnMapNext, [this] { NextMap(); });
  } else {
    SetInteractable(btnMapBack, false);
    SetInteractable(btnMapNext, false);
  }

  OnClick(btnLevelBack, [this] { PreviousMission(); });
  OnClick(btnLevelNext, [this] { NextMission(); });

  // Needs ActiveMap_, which UpdateMap() set above; without it no group button would be created.
  SpawnMissionGroups();
  PanelHandler(false);
  // The panels and Play follow the navigator from the start: it keeps its choice between
  // visits, so the screen may open on a survival group or on a locked mission.
  PlayButtonHandler();
}

// Looks the group up through the navigator's ids instead of the cached ActiveMissionGroup_, so the
// answer does not depend on which listener has run. Null means there is no data or no choice yet;
// an id outside its list makes at() throw. The pointer leads into the navigator's map data, so it
// must not outlive a change to those lists.
MissionGroups* MapManager::CurrentGroup() const {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  if (!navigator || !navigator->mapsData || !navigator->ActiveMap() || !navigator->ActiveMissionGroup()) return nullptr;
  Maps& map = navigator->mapsData->maps.at(static_cast<std::size_t>(navigator->ActiveMap()->Id));
  return &map.missionGroups.at(static_cast<std::size_t>(navigator->ActiveMissionGroup()->Id));
}

void MapManager::UpdateMap(Maps* map) {
  // A null map is stored too, which makes SpawnMissionGroups() return early; the title then keeps
  // its last text.
  ActiveMap_ = map;
  if (map) SetText(MapSelect, map->name);
}

void MapManager::UpdateMissionGroup(MissionGroups* group) { ActiveMissionGroup_ = group; }

void MapManager::UpdateMission(Missions* mission) {
  MissionGroups* group = CurrentGroup();
  // Survival has no mission to describe, so this returns early and ActiveMission_ keeps the
  // mission shown before.
  if (group && group->modeType == Mode::Survival) {
    SetText(txtmodeObjective, " Survival Mode ");
    SetText(txtmodeDescription, " You have to kill each Animal to earn Coins ");
    SetText(txtSurvivalCoins, "50 Coins per Kill");
    return;
  }
  if (!mission) return;
  ActiveMission_ = mission;
  SetText(txtMissionHeader, mission->name);
  SetText(txtMissionObjective, mission->missionObjective);
  SetText(MissionDescription, mission->Description);
  SetText(txtRewardCoins, std::to_string(mission->rewardCoins));
  SetText(txtRewardDiamonds, std::to_string(mission->rewardDiamond));
  const std::size_t count = ActiveMissionGroup_ ? ActiveMissionGroup_->missions.size() : 0;
  // Ids count from 0, so Id 2 in a group of 10 reads "3/10".
  SetText(LevelNumberText, std::to_string(mission->Id + 1) + "/" + std::to_string(count));
  UpdateButtons();
}

void MapManager::UpdateButtons() {
  if (!ActiveMission_) return;
  // With 5 missions, Id 0 turns Back off, and Id 4 turns Next off because 4 + 1 is not below 5.
  // With no group the count is 0, so Next is off.
  const int count = ActiveMissionGroup_ ? static_cast<int>(ActiveMissionGroup_->missions.size()) : 0;
  SetInteractable(btnLevelBack, ActiveMission_->Id > 0);
  SetInteractable(btnLevelNext, ActiveMission_->Id + 1 < count);
}

void MapManager::SpawnMaps() {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  if (!navigator || !navigator->mapsData) return;
  // A second call replaces the buttons instead of stacking new ones on the old.
  for (auto& old : mapObj) engine().Destroy(old.get());
  const auto& maps = navigator->mapsData->maps;
  // One entry for each map keeps mapObj in line with the map list; an entry stays null if its
  // button could not be created.
  mapObj.assign(maps.size(), nullptr);
  for (std::size_t i = 0; i < maps.size(); ++i) {
    // A map beyond the listed slots still gets a button, created without a parent.
    GameObject* slot = i < missionMapPosition.size() ? missionMapPosition[i].get() : nullptr;
    GameObject* button = engine().Instantiate(missionMapTemplate, slot);
    if (!button) continue;
    button->SetName(maps[i].name);
    mapObj[i] = button;
    if (auto* controller = button->GetComponent<MapBtnController>()) {
      SetText(controller->Name, maps[i].name);
      SetActive(controller->lockImage, !maps[i].unlock);
    }
    if (auto* image = button->GetComponent<Image>()) image->picture = maps[i].mapImage;
    if (auto* click = button->GetComponent<Button>()) {
      // The lock is read once, here. A locked map gets no click action at all, so one unlocked
      // later needs another SpawnMaps() call.
      click->interactable = maps[i].unlock;
      if (maps[i].unlock) {
        const int index = static_cast<int>(i);
        click->onClick.Add([this, index] { OnMapClick(index); });
      }
    }
  }
}

void MapManager::SpawnMissionGroups() {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  if (!navigator || !navigator->mapsData || !ActiveMap_) return;
  const Maps& map = navigator->mapsData->maps.at(static_cast<std::size_t>(ActiveMap_->Id));
  // This drops the old references without destroying their buttons, so ClearMissionGroups() has to
  // run before any repeat call.
  obj.assign(map.missionGroups.size(), nullptr);
  for (std::size_t i = 0; i < map.missionGroups.size(); ++i) {
    const MissionGroups& group = map.missionGroups[i];
    GameObject* slot = i < missionGroupPosition.size() ? missionGroupPosition[i].get() : nullptr;
    // Without a slot the button keeps the placement its template gives it.
    GameObject* button =
        slot ? engine().Instantiate(missionGroupTemplate, slot->transform().position(), slot->transform().rotation())
             : engine().Instantiate(missionGroupTemplate);
    if (!button) continue;
    button->SetName(group.name);
    button->SetParent(missionGroupParent.get(), true);
    button->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    // On the canvas the button takes its slot's place (both sit under the same parent).
    if (slot) button->rect = slot->rect;
    obj[i] = button;
    if (auto* controller = button->GetComponent<MissionGroupController>()) SetText(controller->txtName, group.name);
    if (auto* image = button->GetComponent<Image>()) image->picture = group.ModeImage;
    if (auto* click = button->GetComponent<Button>()) {
      const int index = static_cast<int>(i);
      click->onClick.Add([this, index] {
        // The navigator is fetched at click time through the reference, so a click after it has
        // gone does nothing.
        if (EventHandlerMaps* nav = eventHandlerMaps.get()) nav->ChangeMissionGroup(index);
      });
    }
  }
  // Comes after the loop because SelectMissionGroup() walks the buttons just stored in obj.
  if (navigator->ActiveMissionGroup()) SelectMissionGroup(navigator->ActiveMissionGroup()->Id);
}

// A group's id is also its position in the map's list. With three buttons, id 1 gives off, on,
// off; an id that matches no button turns every highlight off.
void MapManager::SelectMissionGroup(int id) {
  for (std::size_t i = 0; i < obj.size(); ++i) {
    GameObject* button = obj[i].get();
    auto* controller = button ? button->GetComponent<MissionGroupController>() : nullptr;
    if (controller) SetActive(controller->selectedImage, static_cast<int>(i) == id);
  }
}

void MapManager::PlayButtonHandler() {
  MissionGroups* group = CurrentGroup();
  if (!group) return;
  if (group->modeType == Mode::Survival) {
    SetActive(ModeDetail, true);
    SetActive(MissionDetail, false);
    // Survival is not tied to a mission, so no lock is checked.
    SetInteractable(btnStart, true);
    return;
  }
  SetActive(ModeDetail, false);
  SetActive(MissionDetail, true);
  // No null test is needed for the navigator: CurrentGroup() returns a group only when it exists.
  Missions* mission = eventHandlerMaps->ActiveMission();
  // The mission's id indexes the current group, so the navigator's group and mission must belong
  // together, or at() throws. No mission means no Play.
  SetInteractable(btnStart, mission && group->missions.at(static_cast<std::size_t>(mission->Id)).unlock);
}

void MapManager::OnMapClick(int index) {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  if (!navigator || !navigator->mapsData) return;
  // With 4 maps, 0 to 3 pass; anything else leaves the panels and the choice as they were.
  if (index < 0 || static_cast<std::size_t>(index) >= navigator->mapsData->maps.size()) return;
  PanelHandler(false);
  navigator->SelectMap(index);
  RebuildGroups();
}

// The two panels are always opposites, and the shared screen value changes with them: true shows
// the maps, false the missions.
void MapManager::PanelHandler(bool val) {
  SetActive(winMaps, val);
  SetActive(winMissions, !val);
  if (ScreenManager* screens = screenMngr.get()) screens->screens = val ? Screens::MapSelection : Screens::MissionGroups;
}

void MapManager::ClearMissionGroups() {
  // The entries stay in obj until SpawnMissionGroups() assigns a fresh list.
  for (auto& button : obj) engine().Destroy(button.get());
}

void MapManager::Dispose() { engine().Destroy(&gameObject()); }

// Call this after the navigator has moved. SpawnMissionGroups() builds from ActiveMap_, which the
// map listener updates, so an earlier call would build the old map's groups again.
void MapManager::RebuildGroups() {
  ClearMissionGroups();
  SpawnMissionGroups();
  PlayButtonHandler();
}

void MapManager::NextMap() {
  if (EventHandlerMaps* navigator = eventHandlerMaps.get()) navigator->NextMap();
  RebuildGroups();
}

void MapManager::PreviousMap() {
  if (EventHandlerMaps* navigator = eventHandlerMaps.get()) navigator->PreviousMap();
  RebuildGroups();
}

void MapManager::NextMission() {
  SoundManager::Click(Audio::other);
  if (EventHandlerMaps* navigator = eventHandlerMaps.get()) navigator->NextMission();
  // The labels follow through the mission listener; Play is checked here because the mission
  // reached may be locked.
  PlayButtonHandler();
}

void MapManager::PreviousMission() {
  SoundManager::Click(Audio::other);
  if (EventHandlerMaps* navigator = eventHandlerMaps.get()) navigator->PreviousMission();
  PlayButtonHandler();
}

void MapManager::OnPlayClick() {
  if (TopPanelController* panel = TopPanelController::Live()) panel->Dispose();
  UIManager::Instance()->InitLoading();
  // Comes last, once the loading screen has been created, because it destroys the object this
  // handler belongs to.
  Dispose();
}

}  // namespace mf

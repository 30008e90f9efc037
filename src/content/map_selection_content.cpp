/*
 * Lays out the map and mission selection screen, the buttons that go into its slots, and the
 * loading screen. The screen builder measures the map catalogue, then creates a missions window
 * and a maps window containing empty slot objects, and records every slot, label and button in the
 * MapManager on the root. Group and map buttons are separate templates whose sizes derive from the
 * same width constants as the slots. The catalogue is read when the selection screen is built, not
 * when its template is registered.
 */
#include "content/map_selection_content.h"

#include <algorithm>
#include <string>

#include "content/menu_widgets.h"
#include "content/scenes.h"
#include "data/game_data.h"
#include "menus/boot_loading/loading.h"
#include "menus/map_selection/map_btn_controller.h"
#include "menus/map_selection/map_manager.h"
#include "menus/map_selection/mission_group_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf {
namespace {

// Shared by the slots and the group button, so both change together. With a one-column gap, four
// groups take 4 * 28 + 3 = 115 of the row's 116 columns; a fifth would run past it.
constexpr float kGroupSlotWidth = 28;
// Starting at column 2 with one-column gaps, three maps end at column 115 of 120; a fourth would
// start at 116 and run past the window.
constexpr float kMapSlotWidth = 37;

// Creates the labels empty and the level buttons without handlers; MapManager gets them all
// through its fields.
void BuildMissionDetail(GameObject& window, MapManager& screen) {
  // Occupies the same rectangle as the mode detail panel, so the two must not be shown together.
  // This one starts active and the other hidden.
  GameObject& detail = UiObject(window, "MissionDetail", {2, 11, 86, 18});
  screen.txtMissionHeader = &Label(detail, "txtMissionHeader", {10, 0, 40, 1});
  screen.btnLevelBack = &ButtonWithLabel(detail, "btnLevelBack", {0, 0, 8, 3}, "<");
  screen.LevelNumberText = &Label(detail, "LevelNumberText", {52, 1, 8, 1});
  screen.btnLevelNext = &ButtonWithLabel(detail, "btnLevelNext", {62, 0, 8, 3}, ">");
  screen.txtMissionObjective = &Label(detail, "txtMissionObjective", {0, 4, 86, 1});
  screen.MissionDescription = &Label(detail, "MissionDescription", {0, 6, 86, 6});
  Caption(detail, {0, 14, 8, 1}, "Coins");
  // Starts at column 8, where the "Coins" caption ends. The diamonds pair below follows the same
  // pattern, meeting at column 34.
  screen.txtRewardCoins = &Label(detail, "txtRewardCoins", {8, 14, 10, 1});
  Caption(detail, {20, 14, 14, 1}, "Diamonds");
  screen.txtRewardDiamonds = &Label(detail, "txtRewardDiamonds", {34, 14, 10, 1});
  screen.MissionDetail = &detail;
}

void BuildModeDetail(GameObject& window, MapManager& screen) {
  GameObject& detail = UiObject(window, "ModeDetail", {2, 11, 86, 18});
  detail.SetActive(false);  // shown once a survival group is chosen
  screen.txtmodeObjective = &Label(detail, "txtmodeObjective", {0, 0, 60, 1});
  screen.txtmodeDescription = &Label(detail, "txtmodeDescription", {0, 3, 86, 4});
  screen.txtSurvivalCoins = &Label(detail, "txtSurvivalCoins", {0, 8, 40, 1});
  screen.ModeDetail = &detail;
}

void BuildMissionsWindow(GameObject& root, MapManager& screen, std::size_t groupSlots) {
  GameObject& window = UiObject(root, "winMissions", {0, 0, 120, 36});
  screen.btnMapBack = &ButtonWithLabel(window, "btnMapBack", {2, 0, 10, 3}, "< Map");
  screen.MapSelect = &Label(window, "MapSelect", {14, 1, 30, 1});
  screen.btnMapNext = &ButtonWithLabel(window, "btnMapNext", {46, 0, 10, 3}, "Map >");
  // Opens the maps window, where every map shows whether it is unlocked.
  Control(window, "SpawnMaps", {60, 0, 14, 3}, "All maps", screen, [](MapManager& s) {
    s.SpawnMaps();
    s.PanelHandler(true);
  });

  GameObject& groups = UiObject(window, "missionGroupParent", {2, 5, 116, 4});
  // The slots are empty anchors, pushed from left to right at columns 0, 29, 58 and so on, so the
  // list index is the position on screen. They are four rows high to hold a three-row button and
  // its selection mark.
  for (std::size_t i = 0; i < groupSlots; ++i) {
    screen.missionGroupPosition.push_back(
        &UiObject(groups, "missionGroupPosition" + std::to_string(i), {(kGroupSlotWidth + 1) * static_cast<float>(i), 0, kGroupSlotWidth, 4}));
  }
  screen.missionGroupParent = &groups;

  BuildMissionDetail(window, screen);
  BuildModeDetail(window, screen);
  screen.btnStart = &ButtonWithLabel(window, "btnStart", {92, 31, 26, 4}, "Play");
  screen.winMissions = &window;
}

void BuildMapsWindow(GameObject& root, MapManager& screen, std::size_t mapSlots) {
  GameObject& window = UiObject(root, "winMaps", {0, 0, 120, 36});
  // Hidden at first because it covers the same area as the missions window, which starts active.
  window.SetActive(false);
  Caption(window, {2, 1, 30, 1}, "Choose a map");
  for (std::size_t i = 0; i < mapSlots; ++i) {
    screen.missionMapPosition.push_back(
        &UiObject(window, "missionMapPosition" + std::to_string(i), {2 + (kMapSlotWidth + 1) * static_cast<float>(i), 4, kMapSlotWidth, 9}));
  }
  screen.winMaps = &window;
}

// The root starts at row 4, so rows inside both windows are counted from there: row 5 in a window
// is row 9 on the canvas. The component is added first because the window builders fill its
// fields.
void BuildMapSelection(GameObject& root, const MapsData& catalogue) {
  root.rect = {0, 4, 120, 36};  // below the top panel
  auto& screen = root.AddComponent<MapManager>();
  screen.missionGroupTemplate = kMissionGroupTemplate;
  screen.missionMapTemplate = kMissionMapTemplate;
  // Finds the largest group count of any map, so that one row of slots serves them all: maps with
  // 2, 4 and 3 groups give 4 slots. An empty catalogue gives zero slots, and the windows are still
  // built.
  std::size_t groupSlots = 0;
  for (const Maps& map : catalogue.maps) groupSlots = std::max(groupSlots, map.missionGroups.size());
  BuildMissionsWindow(root, screen, groupSlots);
  BuildMapsWindow(root, screen, catalogue.maps.size());
}

void BuildMissionGroupButton(GameObject& root) {
  root.rect = {0, 0, kGroupSlotWidth, 3};
  root.AddComponent<Image>();
  root.AddComponent<Button>();
  auto& controller = root.AddComponent<MissionGroupController>();
  controller.txtName = &Label(root, "txtName", {1, 1, kGroupSlotWidth - 2, 1});
  // Placed at row 3, just below the button's own three rows but still inside the four-row slot.
  controller.selectedImage = &Picture(root, "selectedImage", {0, 3, kGroupSlotWidth, 1}, "Selected").gameObject();
}

// Matches the map slot's width and its height of nine rows, so the two sizes need to change
// together. The name label stays empty here.
void BuildMapButton(GameObject& root) {
  root.rect = {0, 0, kMapSlotWidth, 9};
  root.AddComponent<Image>();
  root.AddComponent<Button>();
  auto& controller = root.AddComponent<MapBtnController>();
  controller.Name = &Label(root, "Name", {1, 1, kMapSlotWidth - 2, 1});
  controller.lockImage = &Picture(root, "lockImage", {1, 6, 6, 2}, "Lock").gameObject();
}

void BuildLoading(GameObject& root) {
  WindowFrame(root, {0, 0, 120, 40}, "Loading_Background");
  Caption(root, {52, 26, 16, 1}, "Loading...");
  auto& loading = root.AddComponent<Loading>();
  loading.nextSceneToLoad = kGamePlayScene;
  // The range is 0 to 100, so progress has to be given as a percentage; a fraction from 0 to 1
  // would barely move the bar.
  loading.loadingSlider = &Bar(root, "loadingSlider", {20, 30, 80, 1}, 0, 100);
}

}  // namespace

void RegisterMapSelectionTemplates(Engine& engine) {
  auto& templates = engine.templates();
  // Looks up the catalogue through the root's engine each time the screen is built, so the slot
  // counts follow the catalogue as it stands then.
  templates.Register(kMapSelectionTemplate, [](GameObject& root) {
    BuildMapSelection(root, root.engine().Service<GameData>().mapsData);
  });
  templates.Register(kMissionGroupTemplate, BuildMissionGroupButton);
  templates.Register(kMissionMapTemplate, BuildMapButton);
  templates.Register(kLoadingTemplate, BuildLoading);
}

}  // namespace mf

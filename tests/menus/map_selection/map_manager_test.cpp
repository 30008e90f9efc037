/*
 * Drives the map screen by clicks over the shipped catalogue and compares the texts, button states
 * and highlights it shows with the navigator and the catalogue data. The fixture has already
 * started the menu scene, so a test first adjusts the catalogue or the navigator if it needs to,
 * then calls Open(), then clicks and reads. The navigator holds the chosen map, group and mission
 * independently of the screen. That is why a choice can be made before opening and is still there
 * after the screen has gone.
 */
#include "menus/map_selection/map_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/main_menu/ui_manager.h"
#include "menus/map_selection/mission_group_controller.h"
#include "menus/menu_fixture.h"
#include "platform/engine/text.h"

namespace mf {
namespace {

// The map screen as the animal selection screen's Play opens it, over the shipped catalogue:
// three maps, the first with "Trophy Hunt", "Contract Series" and "Survival".
class MapManagerTest : public testing::MenuTest {
 protected:
  // The top panel is opened along with the maps because Play must remove both; without it, the
  // later check that winTopPanel is gone would pass for nothing. The Step runs the new screen's
  // first frame before a test reads it.
  void Open() {
    UIManager::Instance()->InitTopPanel();
    UIManager::Instance()->InitMaps();
    Step();
  }
  // Dereferences the live instance, so it may be called only between Open() and the screen's
  // removal.
  MapManager& screen() { return *MapManager::Instance(); }
  // The live data, not a copy: a lock changed here is what the screen finds when it next shows
  // that mission or map.
  MapsData& catalogue() { return data().mapsData; }
  // The group buttons highlighted now, by name.
  std::vector<std::string> Highlighted() {
    std::vector<std::string> names;
    for (auto& button : screen().obj) {
      // Empty slots and buttons without a controller are skipped. The names keep the order of obj,
      // so comparing with a one-element list also proves that no second group is highlighted.
      auto* controller = button ? button->GetComponent<MissionGroupController>() : nullptr;
      if (controller && controller->selectedImage->activeSelf()) names.push_back(button->name());
    }
    return names;
  }
};

TEST_F(MapManagerTest, OpensOnTheFirstMissionOfTheFirstMap) {
  Open();
  EXPECT_EQ(shownScreen(), Screens::MissionGroups);
  EXPECT_TRUE(Shown("winMissions"));
  EXPECT_FALSE(Shown("winMaps"));
  EXPECT_EQ(Read("MapSelect"), "Amber Savanna");
  const Missions& first = catalogue().maps[0].missionGroups[0].missions[0];
  // The number is one-based while the catalogue index is zero-based: missions[0] in a group of n
  // reads "1/n". The total comes from the catalogue, so changing the number of missions does not
  // break the test.
  EXPECT_EQ(Read("LevelNumberText"), "1/" + std::to_string(catalogue().maps[0].missionGroups[0].missions.size()));
  EXPECT_EQ(Read("txtMissionHeader"), "Level 1");
  EXPECT_EQ(Read("txtMissionObjective"), first.missionObjective);
  EXPECT_EQ(Read("MissionDescription"), first.Description);
  EXPECT_EQ(Read("txtRewardCoins"), std::to_string(first.rewardCoins));
  EXPECT_EQ(Read("txtRewardDiamonds"), std::to_string(first.rewardDiamond));
  EXPECT_FALSE(Clickable("btnLevelBack"));
  EXPECT_TRUE(Clickable("btnLevelNext"));
  EXPECT_TRUE(Clickable("btnStart"));
  // Exactly one of each: a group button spawned twice would give 2 here.
  EXPECT_EQ(Count("Trophy Hunt"), 1u);
  EXPECT_EQ(Count("Contract Series"), 1u);
  EXPECT_EQ(Count("Survival"), 1u);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"Trophy Hunt"});
  EXPECT_EQ(Read("Trophy Hunt/txtName"), "Trophy Hunt");
}

TEST_F(MapManagerTest, MissionArrowsFollowTheNavigatorWithinTheGroup) {
  auto& missions = catalogue().maps[0].missionGroups[0].missions;
  const std::string total = std::to_string(missions.size());
  Open();
  Click("btnLevelNext");
  EXPECT_EQ(Read("LevelNumberText"), "2/" + total);
  EXPECT_TRUE(Clickable("btnLevelBack"));
  // Holds only while the first group has at least three missions, since the screen now stands on
  // the second.
  EXPECT_TRUE(Clickable("btnLevelNext"));
  EXPECT_FALSE(Clickable("btnStart"));  // mission 2 is still locked
  EXPECT_TRUE(Shown("MissionDetail"));
  EXPECT_EQ(Sounds("Click_Other"), 2);  // InitMaps, then the arrow

  // One click has already reached mission 2, so size - 2 more reach the last: with 5 missions, i
  // runs 2, 3, 4 and the three clicks end on "5/5".
  for (std::size_t i = 2; i < missions.size(); ++i) Click("btnLevelNext");
  EXPECT_EQ(Read("LevelNumberText"), total + "/" + total);
  EXPECT_FALSE(Clickable("btnLevelNext"));
  EXPECT_EQ(navigator().ActiveMission(), &missions.back());

  // The lock is changed while its mission is already showing, so the test steps away and back to
  // have the Play button's state worked out again.
  missions.back().unlock = true;
  Click("btnLevelBack");
  Click("btnLevelNext");
  EXPECT_TRUE(Clickable("btnStart"));
}

TEST_F(MapManagerTest, SurvivalShowsItsTextsAndCanAlwaysBePlayed) {
  Open();
  Click("btnLevelNext");  // the mission texts and buttons stand at mission 2
  // Mission 2 is locked, so Play is disabled before this click. Finding it enabled below shows
  // that Survival ignores the lock of the mission left behind.
  Click("Survival");
  // The leading and trailing spaces belong to the expected texts.
  EXPECT_EQ(Read("txtmodeObjective"), " Survival Mode ");
  EXPECT_EQ(Read("txtmodeDescription"), " You have to kill each Animal to earn Coins ");
  EXPECT_EQ(Read("txtSurvivalCoins"), "50 Coins per Kill");
  EXPECT_TRUE(Shown("ModeDetail"));
  EXPECT_FALSE(Shown("MissionDetail"));
  EXPECT_TRUE(Clickable("btnStart"));
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"Survival"});
  // Choosing Survival does not move the screen's mission: it is still index 1 of the first group,
  // and the number text still starts with "2/".
  EXPECT_EQ(screen().ActiveMission_, &catalogue().maps[0].missionGroups[0].missions[1]);
  EXPECT_EQ(screen().LevelNumberText->text.substr(0, 2), "2/");

  // Back to a mission series: its details again, Play by the mission's lock.
  Click("Contract Series");
  EXPECT_TRUE(Shown("MissionDetail"));
  EXPECT_EQ(Read("LevelNumberText"), "1/" + std::to_string(catalogue().maps[0].missionGroups[1].missions.size()));
  // Compared with the catalogue's own flag rather than a fixed value, so the check holds whether
  // that mission ships locked or not.
  EXPECT_EQ(Clickable("btnStart"), catalogue().maps[0].missionGroups[1].missions[0].unlock);
}

TEST_F(MapManagerTest, ReopeningOnALockedMissionOrOnSurvivalShowsItsOwnState) {
  // Called before any screen exists; opening must then show the state of this choice rather than
  // that of the first map.
  navigator().NextMap();  // the choice outlives the screen: the delta's first mission, locked
  Open();
  EXPECT_TRUE(Shown("MissionDetail"));
  EXPECT_FALSE(Clickable("btnStart"));
  screen().Dispose();
  // Runs a frame after the disposal, so the old screen is gone before Open() makes another.
  Step();

  navigator().PreviousMap();
  // Group indexes are zero-based, so 2 is the first map's third group, "Survival".
  navigator().ChangeMissionGroup(2);
  Open();
  EXPECT_TRUE(Shown("ModeDetail"));
  EXPECT_FALSE(Shown("MissionDetail"));
  EXPECT_EQ(Read("txtSurvivalCoins"), "50 Coins per Kill");
  EXPECT_TRUE(Clickable("btnStart"));
}

TEST_F(MapManagerTest, ClickingTheCurrentGroupChangesNothing) {
  Open();
  int announced = 0;
  // Added after Open(), so announcements made while the screen opens are not counted; only the
  // click on the group already chosen could raise the number.
  navigator().MissionChanged.Add([&](Missions*) { ++announced; });
  Click("Trophy Hunt");
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"Trophy Hunt"});
}

TEST_F(MapManagerTest, MapArrowsRebuildTheGroupsAndStopAtTheEnds) {
  Open();
  Click("btnMapBack");  // the first map: nothing moves, the same buttons come back
  EXPECT_EQ(Read("MapSelect"), "Amber Savanna");
  EXPECT_EQ(Count("Trophy Hunt"), 1u);
  // The rebuild must drop the old entries before adding new ones: keeping them would give 6 here,
  // not 3.
  EXPECT_EQ(screen().obj.size(), 3u);

  Click("btnMapNext");
  EXPECT_EQ(Read("MapSelect"), "Marrowfen Delta");
  EXPECT_EQ(Count("Trophy Hunt"), 0u);
  EXPECT_EQ(Count("Delta Hunt"), 1u);
  EXPECT_EQ(screen().obj.size(), catalogue().maps[1].missionGroups.size());
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"Delta Hunt"});
  EXPECT_FALSE(Clickable("btnStart"));  // the delta's first mission is locked on a new player

  Click("btnMapNext");
  // From the delta, index 1, the first click reaches index 2, the last map, and the second has
  // nowhere to go.
  Click("btnMapNext");  // past the last map: nothing moves
  EXPECT_EQ(Read("MapSelect"), "Thornback Highlands");
  EXPECT_EQ(Count("Highland Hunt"), 1u);
}

TEST_F(MapManagerTest, OnTheLastMapTheSetUpCompletesAndTheArrowsStayWired) {
  // Map indexes are zero-based, so this is the last of the three. The back click below then has to
  // reach index 1, which it can only do if the arrows were wired on opening.
  navigator().SelectMap(2);
  Open();
  EXPECT_EQ(shownScreen(), Screens::MissionGroups);
  EXPECT_EQ(Count("Highland Hunt"), 1u);
  Click("btnMapBack");
  EXPECT_EQ(Read("MapSelect"), "Marrowfen Delta");
}

TEST_F(MapManagerTest, TheMapsWindowShowsEveryLockAndAnUnlockedMapLeadsBack) {
  // The locks are set against the map order, the second closed and the third open, so each button
  // has to follow its own map's flag. They are set before the buttons are spawned.
  catalogue().maps[1].unlock = false;
  catalogue().maps[2].unlock = true;
  Open();
  Click("SpawnMaps");
  screen().SpawnMaps();  // a second look replaces the buttons
  // Lets the replaced buttons go before they are counted; one "Amber Savanna" below means that the
  // second call did not add to the first.
  Step();
  EXPECT_EQ(shownScreen(), Screens::MapSelection);
  EXPECT_TRUE(Shown("winMaps"));
  EXPECT_FALSE(Shown("winMissions"));
  EXPECT_EQ(Count("Amber Savanna"), 1u);
  EXPECT_EQ(Read("Marrowfen Delta/Name"), "Marrowfen Delta");
  EXPECT_FALSE(Clickable("Marrowfen Delta"));
  EXPECT_TRUE(Shown("Marrowfen Delta/lockImage"));
  EXPECT_TRUE(Clickable("Thornback Highlands"));
  EXPECT_FALSE(Shown("Thornback Highlands/lockImage"));

  Click("Thornback Highlands");
  EXPECT_EQ(shownScreen(), Screens::MissionGroups);
  EXPECT_TRUE(Shown("winMissions"));
  EXPECT_EQ(Read("MapSelect"), "Thornback Highlands");
  // Compared by address: the navigator must point at the catalogue's own entry, not at an equal
  // copy.
  EXPECT_EQ(navigator().ActiveMap(), &catalogue().maps[2]);
  EXPECT_EQ(Count("Highland Hunt"), 1u);
}

TEST_F(MapManagerTest, PlayOpensTheLoadingScreenAndLeavesTheChoiceToTheNavigator) {
  Open();
  Click("btnStart");
  EXPECT_EQ(Count("winMapSelection"), 0u);
  EXPECT_EQ(Count("winTopPanel"), 0u);
  EXPECT_EQ(Count("winLoading"), 1u);
  // The map screen is gone by now, so the loading screen can learn the chosen mission from the
  // navigator.
  EXPECT_EQ(navigator().ActiveMission(), &catalogue().maps[0].missionGroups[0].missions[0]);
}

TEST_F(MapManagerTest, AGoneScreenHearsNothingFromTheNavigator) {
  Open();
  screen().Dispose();
  Step();
  // Zero counts the listeners of the whole menu scene, not just the screen's own. A handler left
  // behind would be called on a destroyed object by the NextMap() below.
  EXPECT_EQ(navigator().MissionChanged.ListenerCount(), 0u);
  EXPECT_EQ(navigator().MissionGroupChanged.ListenerCount(), 0u);
  EXPECT_EQ(navigator().MapChanged.ListenerCount(), 0u);
  navigator().NextMap();  // nothing of the old screen runs
  Step();
}

}  // namespace
}  // namespace mf

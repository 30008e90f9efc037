/*
 * Drives the navigator that keeps the active map, mission group and mission, and checks what it
 * picks, announces and logs. Waking applies saved progress to the shared catalogue and then
 * searches from map to group to mission for the first record still open. Later moves repeat the
 * lower part of that search and announce the results in the same order. The tests compare short
 * texts such as "1/1/0" for the active Ids, and lists of announcements in the order they were
 * heard. The catalogue belongs to the fixture and is edited directly, so a test can change what
 * the next search will read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/global_value.h"
#include "data/mission_group_screen.h"
#include "data/my_initializer.h"
#include "data/navigator.h"
#include "data/progress_store.h"
#include "support/engine_fixture.h"
#include "test_catalogue.h"

namespace mf {
namespace {

using testing::FlagMap;
using testing::ShapedCatalogue;

// Stands in for the map and mission selection screen.
struct FakeGroupScreen : Component, MissionGroupScreen {
  // Set by the test before the navigator can call the screen; the list belongs to the test and
  // must outlive those calls.
  std::vector<std::string>* calls = nullptr;
  void PlayButtonHandler() override { calls->push_back("PlayButtonHandler"); }
  void SelectMissionGroup(int id) override { calls->push_back("SelectMissionGroup " + std::to_string(id)); }
};

// Sets the flag of the group as well as those of its missions, because the map search reads the
// former and the group search the latter. In a group without missions only its own flag changes.
void CompleteGroup(MapsData& data, int map, int group) {
  auto& g = data.maps[map].missionGroups[group];
  g.Completed = true;
  for (auto& k : g.missions) k.Completed = true;
}

class NavigatorTest : public testing::EngineTest {
 protected:
  // The boot object holding `catalogue`, then the navigator, woken together as in a scene.
  EventHandlerMaps& Spawn() {
    // Both objects are created inside one Build call, so the boot object and its catalogue are
    // there when the navigator wakes. The catalogue is passed by address, so later edits by a test
    // reach the navigator.
    EventHandlerMaps* nav = nullptr;
    engine().Build([&] {
      engine().CreateGameObject("MyInitializer").AddComponent<MyInitializer>().mapsData = &catalogue;
      nav = &engine().CreateGameObject("EventHandlerMaps").AddComponent<EventHandlerMaps>();
    });
    return *nav;
  }

  // Records every announcement as "map 1", "group 0", "mission 2" ("-" for nothing).
  void Listen(EventHandlerMaps& nav) {
    auto id = [](const auto* r) { return r ? std::to_string(r->Id) : std::string("-"); };
    nav.MapChanged.Add([this, id](Maps* m) { heard.push_back("map " + id(m)); });
    nav.MissionGroupChanged.Add([this, id](MissionGroups* g) { heard.push_back("group " + id(g)); });
    nav.MissionChanged.Add([this, id](Missions* k) { heard.push_back("mission " + id(k)); });
  }
  // Hands over the list and leaves it empty, so a result holds just what was announced since the
  // previous call. Calling it without using the result discards earlier announcements.
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }

  static std::string Active(const EventHandlerMaps& nav) {
    auto id = [](const auto* r) { return r ? std::to_string(r->Id) : std::string("-"); };
    return id(nav.ActiveMap()) + "/" + id(nav.ActiveMissionGroup()) + "/" + id(nav.ActiveMission());
  }

  // The numbers are missions per group: map 0 has groups of 3, 2 and 0 missions, map 1 of 2 and 4,
  // map 2 of 1 and 3. The empty group covers the case of no mission to select.
  MapsData catalogue = ShapedCatalogue({{3, 2, 0}, {2, 4}, {1, 3}});
  std::vector<std::string> heard;
};

TEST_F(NavigatorTest, WakesOnTheBootObjectsCatalogueWithTheFirstIncompleteRecords) {
  EventHandlerMaps& nav = Spawn();
  EXPECT_EQ(nav.mapsData, &catalogue);
  EXPECT_EQ(Active(nav), "0/0/0");
  // The active records are pointers into the catalogue and not copies.
  EXPECT_EQ(nav.ActiveMission(), &catalogue.maps[0].missionGroups[0].missions[0]);
  EXPECT_FALSE(nav.isGamePlay);
  EXPECT_EQ(EventHandlerMaps::Instance(), &nav);
}

TEST_F(NavigatorTest, SearchesLookAtTheirOwnFlags) {
  struct Case {
    const char* what;
    std::function<void(MapsData&)> setUp;
    const char* active;
  };
  // The map search takes the first map with an unflagged group, the group search the first group
  // whose last mission is open, the mission search the first open mission. When nothing qualifies,
  // the last record is taken. In the second row missions 0 and 1 are won but 2 is open, so group 0
  // stays active with mission 2.
  const Case cases[] = {
      {"nothing completed", [](MapsData&) {}, "0/0/0"},
      {"first missions won", [](MapsData& c) {
         c.maps[0].missionGroups[0].missions[0].Completed = true;
         c.maps[0].missionGroups[0].missions[1].Completed = true;
       }, "0/0/2"},
      {"map 0 finished", [](MapsData& c) {
         CompleteGroup(c, 0, 0);
         CompleteGroup(c, 0, 1);
         c.maps[0].missionGroups[2].Completed = true;
       }, "1/0/0"},
      // The group search reads only the last mission: group 0 is passed over although its
      // first mission is not won.
      {"last mission of a group won first", [](MapsData& c) {
         c.maps[0].missionGroups[0].missions[2].Completed = true;
       }, "0/1/0"},
      // The map search reads only group flags, the group search only last missions.
      {"groups flagged but missions open", [](MapsData& c) {
         for (auto& g : c.maps[0].missionGroups) g.Completed = true;
         c.maps[1].missionGroups[0].Completed = true;
         c.maps[1].missionGroups[0].missions[1].Completed = true;
       }, "1/1/0"},
      {"no group qualifies: the last one, here empty", [](MapsData& c) {
         c.maps[0].missionGroups[0].missions[2].Completed = true;
         c.maps[0].missionGroups[1].missions[1].Completed = true;
       }, "0/2/-"},
      {"everything finished", [](MapsData& c) {
         for (int m = 0; m < 3; ++m) {
           for (int g = 0; g < static_cast<int>(c.maps[m].missionGroups.size()); ++g) CompleteGroup(c, m, g);
         }
       }, "2/1/2"},
      {"all groups flagged, last missions open on the last map", [](MapsData& c) {
         for (auto& map : c.maps) {
           for (auto& g : map.missionGroups) g.Completed = true;
         }
       }, "2/0/0"},
  };
  for (const Case& c : cases) {
    catalogue = ShapedCatalogue({{3, 2, 0}, {2, 4}, {1, 3}});
    c.setUp(catalogue);
    EventHandlerMaps& nav = Spawn();
    EXPECT_EQ(Active(nav), c.active) << c.what;
    // The old navigator is destroyed and a frame is stepped, so the next row is judged by one that
    // woke on its own catalogue.
    engine().Destroy(&nav.gameObject());
    Step();
  }
}

TEST_F(NavigatorTest, EmptyCatalogueLeavesNothingActive) {
  catalogue = ShapedCatalogue({{}, {0}});
  EventHandlerMaps& nav = Spawn();
  EXPECT_EQ(Active(nav), "1/0/-");  // no map with a group not completed: the last map
  catalogue.maps.clear();
  // Clearing the maps leaves the active pointers pointing at destroyed records, so the search has
  // to run before they are read again. The moves after it must cope with having no active record.
  nav.UpdateSelectedMission();
  EXPECT_EQ(Active(nav), "-/-/-");
  nav.NextMap();
  nav.NextMission();
  nav.PreviousMission();
  EXPECT_EQ(Active(nav), "-/-/-");
}

TEST_F(NavigatorTest, MovesAnnounceInOrderAndStopAtTheEnds) {
  EventHandlerMaps& nav = Spawn();
  Listen(nav);

  nav.PreviousMission();
  nav.PreviousMap();
  EXPECT_TRUE(Heard().empty());

  nav.NextMission();
  nav.NextMission();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"mission 1", "mission 2"}));
  nav.NextMission();  // the group's last mission
  EXPECT_TRUE(Heard().empty());
  nav.PreviousMission();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"mission 1"}));

  // Mission 1 is the last of its two, which is enough for the group search to skip the group
  // although mission 0 is open.
  catalogue.maps[1].missionGroups[0].missions[1].Completed = true;  // group 1.0 is passed over
  nav.NextMap();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"map 1", "group 1", "mission 0"}));
  // Two calls but one round of announcements: the first goes from map 1 to map 2, and the second
  // finds no further map and stays silent.
  nav.NextMap();
  nav.NextMap();  // the last map
  EXPECT_EQ(Heard(), (std::vector<std::string>{"map 2", "group 0", "mission 0"}));
  nav.PreviousMap();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"map 1", "group 1", "mission 0"}));

  // Selecting the active map announces it again and searches afresh, replacing the mission
  // chosen with the arrows.
  nav.NextMission();
  Heard();
  nav.SelectMap(1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"map 1", "group 1", "mission 0"}));
  EXPECT_EQ(Active(nav), "1/1/0");
}

TEST_F(NavigatorTest, LaterStepsReadTheRecordsAsAnnounced) {
  EventHandlerMaps& nav = Spawn();
  // A listener of the map changes the catalogue the group search then reads.
  nav.MapChanged.Add([this](Maps* m) {
    // The map is announced before its groups are searched, so this change still counts. Group 0 of
    // map 2 has a single mission, which is also its last, so the search moves on to group 1.
    // Searching first and announcing afterwards would give 2/0/0.
    if (m->Id == 2) catalogue.maps[2].missionGroups[0].missions[0].Completed = true;
  });
  nav.SelectMap(2);
  EXPECT_EQ(Active(nav), "2/1/0");
}

TEST_F(NavigatorTest, SelectMapOutOfRangeLogsAndChangesNothing) {
  EventHandlerMaps& nav = Spawn();
  // Mission 1 is chosen because a fresh search would return to mission 0, so a rejected call that
  // searched anyway would show. Listening starts afterwards to keep this move out of the list.
  nav.NextMission();
  Listen(nav);
  for (int id : {-1, 3, 1000}) {
    engine().log().Clear();
    nav.SelectMap(id);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Active(nav), "0/0/1");
    ASSERT_EQ(engine().log().ErrorCount(), 1u);
    const std::string line = engine().log().lines().back().text;
    EXPECT_NE(line.find("SelectMap"), std::string::npos) << line;
    EXPECT_NE(line.find("position " + std::to_string(id)), std::string::npos) << line;
  }
}

TEST_F(NavigatorTest, ChangeMissionGroupMovesTheSelectionAndTellsTheScreen) {
  EventHandlerMaps& nav = Spawn();
  std::vector<std::string> screenCalls;
  engine().CreateGameObject("MapSelection").AddComponent<FakeGroupScreen>().calls = &screenCalls;
  Listen(nav);

  nav.ChangeMissionGroup(0);  // the active group: nothing at all
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(screenCalls.empty());
  EXPECT_TRUE(catalogue.maps[0].missionGroups[0].selected == false);

  // Group 0 starts selected so that the flag can be seen to move: it ends at s0 and group 1 at s1.
  // With mission 0 of group 1 won, the mission search lands on mission 1.
  catalogue.maps[0].missionGroups[0].selected = true;
  catalogue.maps[0].missionGroups[1].missions[0].Completed = true;
  nav.ChangeMissionGroup(1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"group 1", "mission 1"}));
  EXPECT_EQ(screenCalls, (std::vector<std::string>{"PlayButtonHandler", "SelectMissionGroup 1"}));
  auto flags = FlagMap(catalogue);
  EXPECT_EQ(flags["m0.g0"], "u0 s0 c0");
  EXPECT_EQ(flags["m0.g1"], "u0 s1 c0");
  EXPECT_EQ(flags["m0.g2"], "u0 s0 c0");
  EXPECT_EQ(flags["m1.g0"], "u0 s0 c0");
  // Not saved here.
  EXPECT_EQ(GlobalValue::SaveMapData(), "");
}

TEST_F(NavigatorTest, ChangeMissionGroupOutOfRangeLogsAfterItsAnnouncements) {
  EventHandlerMaps& nav = Spawn();
  std::vector<std::string> screenCalls;
  engine().CreateGameObject("MapSelection").AddComponent<FakeGroupScreen>().calls = &screenCalls;
  catalogue.maps[0].missionGroups[0].selected = true;
  Listen(nav);

  nav.ChangeMissionGroup(5);  // no such Id, no such position
  EXPECT_TRUE(Heard().empty());

  // A group whose Id does not match its position is found by Id, announced, and then the
  // position check fails before any flag moves.
  catalogue.maps[0].missionGroups[1].Id = 7;
  nav.ChangeMissionGroup(7);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"group 7", "mission 0"}));

  EXPECT_TRUE(screenCalls.empty());
  EXPECT_TRUE(catalogue.maps[0].missionGroups[0].selected);
  ASSERT_EQ(engine().log().ErrorCount(), 2u);
  // The log was not cleared between the two calls, so their errors stand in call order, position 5
  // before position 7. Map 0 has three groups, at positions 0 to 2.
  const auto lines = engine().log().Last(2);
  EXPECT_NE(lines[0].text.find("ChangeMissionGroup: position 5"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[1].text.find("ChangeMissionGroup: position 7"), std::string::npos) << lines[1].text;
}

TEST_F(NavigatorTest, LookupsByNameAndId) {
  catalogue.maps[2].name = "Map 0";  // a second map of the same name: the first wins
  EventHandlerMaps& nav = Spawn();
  EXPECT_EQ(nav.GetMapWithName("Map 0"), &catalogue.maps[0]);
  // Names are compared with case, and a failed lookup gives null, which callers must check.
  EXPECT_EQ(nav.GetMapWithName("map 0"), nullptr);
  EXPECT_EQ(nav.GetMapWithId(1), &catalogue.maps[1]);
  EXPECT_EQ(nav.GetMapWithId(3), nullptr);
}

TEST_F(NavigatorTest, AppliesTheSavedProgressWhenItWakes) {
  // Progress is made on a copy and saved before the navigator exists, because the saved text is
  // read when it wakes. The catalogue itself still has its authored flags, so matching flags can
  // only come from the save. Active mission 1 shows that the save is applied before the search.
  MapsData played = catalogue;
  played.ResetData();
  played.maps[0].missionGroups[0].missions[0].Completed = true;
  played.maps[0].missionGroups[0].missions[1].unlock = true;
  played.SaveGame("");
  EventHandlerMaps& nav = Spawn();
  EXPECT_EQ(nav.SavedLevelDataJson, GlobalValue::SaveMapData());
  EXPECT_EQ(FlagMap(catalogue), FlagMap(played));
  EXPECT_EQ(catalogue.maps[0].missionGroups[0].missions[0].name, "Hunt 0.0.0");  // names stay authored
  EXPECT_EQ(Active(nav), "0/0/1");
}

TEST_F(NavigatorTest, UnreadableSavedProgressKeepsTheAuthoredFlags) {
  GlobalValue::SetSaveMapData("{\"Maps\":[ {\"unlock\":");
  // One authored flag is set so that keeping the flags differs from clearing them: the search then
  // gives mission 1 and not 0. The broken text goes to a file of its own beside the error line.
  catalogue.maps[0].missionGroups[0].missions[0].Completed = true;
  const auto before = FlagMap(catalogue);
  EventHandlerMaps& nav = Spawn();
  EXPECT_EQ(FlagMap(catalogue), before);
  EXPECT_EQ(Active(nav), "0/0/1");
  EXPECT_EQ(engine().log().ErrorCount(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "SaveMapData.bad.1"));
}

TEST_F(NavigatorTest, SurvivesSceneLoadsAndTheNextMenusCopyRemovesItself) {
  engine().scenes().Register("Menu", 1, [this](Engine& e) {
    e.CreateGameObject("MyInitializer").AddComponent<MyInitializer>().mapsData = &catalogue;
    e.CreateGameObject("EventHandlerMaps").AddComponent<EventHandlerMaps>().dontDestroy = true;
  });
  engine().scenes().Register("Hunt", 2, [](Engine& e) { e.CreateGameObject("Ground"); });
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Menu"));
  // The reference is tested again after the scene change, where it must still point to a living
  // navigator.
  Ref<EventHandlerMaps> first = EventHandlerMaps::Instance();
  first->NextMission();
  first->isGamePlay = true;

  engine().scenes().LoadScene("Hunt");
  // The requested scene is built during the next frame, so the checks have to wait for this step.
  Step();
  ASSERT_TRUE(first);
  EXPECT_EQ(engine().Find("MyInitializer"), nullptr);
  EXPECT_EQ(Active(*first), "0/0/1");  // the choice made in the menu

  // Progress saved during the hunt is applied again by the next menu's copy.
  MapsData played = catalogue;
  // The unlock is made on the copy and reaches the catalogue only through the saved text. The
  // second navigator applies it on waking and then goes, while the first keeps its mission and its
  // isGamePlay flag.
  played.maps[1].unlock = true;
  played.SaveGame("");
  engine().scenes().LoadScene("Menu");
  Step();
  EXPECT_TRUE(catalogue.maps[1].unlock);
  // The copy removed itself in the frame its scene was built.
  const auto navigators = engine().FindObjectsOfType<EventHandlerMaps>();
  ASSERT_EQ(navigators.size(), 1u);
  EXPECT_EQ(navigators[0], first.get());
  EXPECT_EQ(EventHandlerMaps::Instance(), first.get());
  EXPECT_TRUE(first->isGamePlay);
  EXPECT_EQ(Active(*first), "0/0/1");
}

}  // namespace
}  // namespace mf

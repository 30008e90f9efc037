/*
 * Drives a visit from its first frame through the dialog, target spawning and countdown to the
 * payout, and checks what a win changes in the map data. Tests edit `catalogue` before Open, then
 * Play closes the dialog and starts the hunt. The countdown and the delayed success advance only
 * as frames are run. Rewards go to the player's profile and the stored totals, while a win moves
 * the unlock, selected and Completed flags, which are also saved and read back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "data/global_value.h"
#include "data/player_data.h"
#include "gameplay_fixture.h"
#include "platform/engine/files.h"

namespace mf {
namespace {

using testing::GamePlayTest;

// Fractions are cut off, not rounded, and whole hours are dropped: 3725 seconds are 62 minutes and
// 5 seconds, shown as 02:05, and 3600 shows 00:00. A negative time loses its sign after the cut,
// so -0.5 gives 00:00 and -1.5 gives 00:01.
TEST(GamePlayCountdownText, ShowsMinutesWithinTheHourAndWholeSeconds) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {3725, "02:05"}, {59.9f, "00:59"}, {60, "01:00"}, {0, "00:00"},
      {0.99f, "00:00"}, {-0.5f, "00:00"}, {-1.5f, "00:01"}, {3600, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(GamePlay::FormatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(GamePlayTest, FirstFrameSpawnsTheAnimalAndOpensTheDialog) {
  Open();
  ASSERT_TRUE(gamePlay->player);
  EXPECT_TRUE(gamePlay->player->FindChild("Effect")->activeSelf());
  EXPECT_TRUE(gamePlay->DailogCanvas->activeSelf());
  EXPECT_FALSE(gamePlay->MObileCanvas->activeSelf());
  EXPECT_EQ(gamePlay->DailogText->text, "Mission 1");
  EXPECT_EQ(gamePlay->lastLevelWePlayed, "Level 1");
  EXPECT_EQ(gamePlay->lastMissionGroupWePlayed, "Group 0");
  EXPECT_TRUE(engine().log().Contains("maP id== 0moDE id== 0miSSION id=== 0"));
  // Nothing is hunted before the dialog is closed.
  EXPECT_TRUE(Live(Animaltype::Zebra).empty());
  EXPECT_FALSE(gamePlay->Starter);
}

TEST_F(GamePlayTest, ClosingTheDialogSpawnsEveryTargetWithItsIcon) {
  Open();
  Play();
  EXPECT_FALSE(gamePlay->DailogCanvas->activeSelf());
  EXPECT_TRUE(gamePlay->MObileCanvas->activeSelf());
  EXPECT_EQ(Windows("winTopGamePlay"), 1);
  ASSERT_EQ(Live(Animaltype::Zebra).size(), 1u);
  ASSERT_EQ(Live(Animaltype::Gazelle).size(), 1u);
  // Each target hangs under one of the spawn points, with its iskilled cleared.
  EXPECT_NE(Live(Animaltype::Zebra)[0]->gameObject().parent()->name().find("Location"), std::string::npos);
  for (const Animals& a : gamePlay->ActiveMission()->animals) EXPECT_FALSE(a.iskilled);
  ASSERT_EQ(gamePlay->AiSpawnImage.size(), 2u);
  EXPECT_EQ(gamePlay->AiSpawnImage[1]->gameObject().parent()->name(), "Slot1");
  EXPECT_EQ(gamePlay->AiSpawnImage[0]->picture, "Icon_pic");
  EXPECT_EQ(gamePlay->Gold, 100);
  EXPECT_EQ(gamePlay->Daimond, 1);
  EXPECT_EQ(gamePlay->RewardXp, 10);
  // A second close spawns nothing more.
  gamePlay->CloseDailoge();
  EXPECT_EQ(Live(Animaltype::Zebra).size(), 1u);
}

TEST_F(GamePlayTest, AnUntimedMissionNeverFailsByTime) {
  catalogue.maps[0].missionGroups[0].missions[0].TotalTime = 1;  // ignored: InTime
  Open();
  Play();
  Run(5);
  EXPECT_FALSE(gamePlay->Starter);
  EXPECT_EQ(gamePlay->id, 0);
  EXPECT_EQ(Windows("winLevelFailed"), 0);
}

// The dialog holds the countdown back, so even a limit of zero cannot fail the mission before
// Play. The failure then needs just the first frame, and totalTime stays at 0 instead of going
// below it.
TEST_F(GamePlayTest, ATimedMissionOfZeroSecondsFailsOnTheFirstFrameOfPlay) {
  Missions& m = catalogue.maps[0].missionGroups[0].missions[0];
  m.Timemode = TimeMode::Normal;
  m.TotalTime = 0;
  Open();
  Play();
  EXPECT_EQ(gamePlay->id, 1);
  EXPECT_FALSE(gamePlay->Starter);
  EXPECT_EQ(gamePlay->totalTime, 0);
  EXPECT_EQ(Windows("winLevelFailed"), 1);
  // Mission mode pays nothing on failure.
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
}

// The countdown tests the remaining time before it subtracts the frame's delta. The first Step
// therefore only brings totalTime to 0, and the second one finds it there and fails the mission.
TEST_F(GamePlayTest, ACountdownAtExactlyZeroFailsOnlyOnTheNextFrame) {
  Missions& m = catalogue.maps[0].missionGroups[0].missions[0];
  m.Timemode = TimeMode::Normal;
  m.TotalTime = 100;
  Open();
  // The dialog is closed directly because Play also runs a frame, which would use up time before
  // the exact value is set. TotalTime is large so that it plays no part.
  gamePlay->CloseDailoge();
  gamePlay->totalTime = static_cast<float>(kStep);  // one frame's delta exactly
  Step();
  EXPECT_EQ(gamePlay->totalTime, 0);
  EXPECT_EQ(gamePlay->id, 0);
  Step();
  EXPECT_EQ(gamePlay->id, 1);
  EXPECT_EQ(Windows("winLevelFailed"), 1);
}

// Reaching requiredXP is enough: 350 + 50 = 400 levels up, while 100 + 50 = 150 is only added. A
// level-up sets currentXP to 0, so the 40 left over from 390 + 50 is lost.
TEST_F(GamePlayTest, LevelSystemGivesAtMostOneLevelAndSavesTheProfile) {
  const struct {
    int currentXP, requiredXP, reward;
    int xpAfter, levelAfter, requiredAfter;
  } cases[] = {
      {390, 400, 50, 0, 2, 660},    // surplus dropped
      {390, 400, 1000, 0, 2, 660},  // a huge reward is still one level
      {100, 400, 50, 150, 1, 400},
      {350, 400, 50, 0, 2, 660},  // exactly enough
  };
  Open();
  for (const auto& c : cases) {
    // The cases share one visit and each call changes the profile, so its starting values are set
    // again every time.
    player().currentXP = c.currentXP;
    player().requiredXP = c.requiredXP;
    player().playerLevel = 1;
    gamePlay->RewardXp = c.reward;
    gamePlay->LevelSystem();
    EXPECT_EQ(player().currentXP, c.xpAfter) << c.currentXP << "+" << c.reward;
    EXPECT_EQ(player().playerLevel, c.levelAfter) << c.currentXP << "+" << c.reward;
    EXPECT_EQ(player().requiredXP, c.requiredAfter) << c.currentXP << "+" << c.reward;
  }
  Player saved;
  std::string error;
  ASSERT_TRUE(PlayerData::Parse(files::ReadAll(dataDir() / "saveload.json").value_or(""), saved, error));
  EXPECT_EQ(saved, player());
}

// The figures are not cleared after being paid. LevelSystem pays 70 coins and 2 diamonds, and
// Doublerewards pays the same again, giving 140 and 4. An extra call to either would pay once
// more.
TEST_F(GamePlayTest, EveryLevelSystemCallPaysTheFiguresAgain) {
  Open();
  gamePlay->Gold = 70;
  gamePlay->Daimond = 2;
  gamePlay->LevelSystem();
  gamePlay->Doublerewards();
  EXPECT_EQ(GlobalValue::TotalCoins(), 140);
  EXPECT_EQ(GlobalValue::TotalDiamonds(), 4);
}

// Winning a mission moves the selection on and saves the progress.
struct UnlockCase {
  const char* what;
  int wonMission;        // of group 0, which has two missions
  bool lastGroup;        // group 0 is the map's last group
  // The three digits are unlock, selected and Completed, for the group and then its two missions.
  // "g0:110 101 110" reads: group 0 is open and chosen, mission 0 is open and completed, and
  // mission 1 is open and chosen.
  const char* expected;  // flags after the win, as "g<j>:u s c / k0 u s c / k1 u s c"
  int activeGroup, activeMission;
  // The map's last group (the survival group) still carries `selected` from a visit to it,
  // while the player went on with group 0 without choosing it again.
  bool lastGroupStillSelected = false;
};

class UnlockNextLevelTest : public GamePlayTest, public ::testing::WithParamInterface<UnlockCase> {};

// Reads missions 0 and 1 without checking, so the group must have at least two. The lambda is
// generic because groups and missions are different types that carry the same three flags.
std::string Flags(const MapsData& data, int group) {
  auto f = [](const auto& r) {
    return std::to_string(r.unlock) + std::to_string(r.selected) + std::to_string(r.Completed);
  };
  const MissionGroups& g = data.maps[0].missionGroups[static_cast<std::size_t>(group)];
  return "g" + std::to_string(group) + ":" + f(g) + " " + f(g.missions[0]) + " " + f(g.missions[1]);
}

TEST_P(UnlockNextLevelTest, MovesTheSelectionAndSavesIt) {
  const UnlockCase& c = GetParam();
  catalogue = MissionCatalogue({{Animaltype::Zebra}, {Animaltype::Zebra}}, 2);
  auto& groups = catalogue.maps[0].missionGroups;
  if (c.lastGroup) groups.resize(1);
  if (c.lastGroupStillSelected) {
    groups.front().selected = false;
    groups.back().selected = true;
  }
  // Recreates the state left by winning mission 0, so that mission 1 is the one being played. The
  // assertion on ActiveMission below confirms the setup before anything is hunted.
  if (c.wonMission == 1) {
    groups[0].missions[0].Completed = true;
    groups[0].missions[0].selected = false;
    groups[0].missions[1].unlock = groups[0].missions[1].selected = true;
  }
  Open();
  ASSERT_EQ(gamePlay->ActiveMission()->Id, c.wonMission);
  Play();
  Kill(Animaltype::Zebra);
  Run(3.1);
  ASSERT_EQ(Windows("winLevelUp"), 1);

  const MapsData& after = data().mapsData;
  std::string flags = Flags(after, 0);
  if (!c.lastGroup) flags += " / " + Flags(after, 1);
  EXPECT_EQ(flags, c.expected);
  EXPECT_EQ(navigator().ActiveMissionGroup()->Id, c.activeGroup);
  EXPECT_EQ(navigator().ActiveMission()->Id, c.activeMission);
  EXPECT_EQ(gamePlay->TotalMission, 2);
  // What is saved is what the catalogue now holds.
  MapsData reread = MissionCatalogue({{Animaltype::Zebra}, {Animaltype::Zebra}}, 2);
  if (c.lastGroup) reread.maps[0].missionGroups.resize(1);
  // The saved text is loaded into a fresh catalogue that still has its starting flags, so a match
  // shows that the save carried the changes.
  EventHandlerMaps& nav = navigator();
  nav.mapsData = &reread;
  nav.SavedLevelDataJson = GlobalValue::SaveMapData();
  nav.ParseAllLevels("");
  EXPECT_EQ(Flags(reread, 0), Flags(after, 0));
}

// After the first mission the selection moves to the second. After the second it moves to the next
// group's first mission, and group 0 becomes completed. In the map's last group there is nowhere
// to go: mission 1 stays selected and the group is not marked completed. The last row must end
// like the second, so a leftover selected flag does not make group 0 count as the last group.
INSTANTIATE_TEST_SUITE_P(
    Wins, UnlockNextLevelTest,
    ::testing::Values(
        UnlockCase{"first of two", 0, false, "g0:110 101 110 / g1:000 000 000", 0, 1},
        UnlockCase{"last of a group", 1, false, "g0:101 101 111 / g1:110 110 000", 1, 0},
        UnlockCase{"last of the map's last group", 1, true, "g0:110 101 111", 0, 1},
        UnlockCase{"last of a group while the last group was chosen before", 1, false,
                   "g0:101 101 111 / g1:110 110 000", 1, 0, true}),
    [](const ::testing::TestParamInfo<UnlockCase>& param) {
      // GoogleTest does not accept spaces or punctuation in parameter names, so those become
      // underscores: "map's last" turns into "map_s_last". The cast matters because isalnum is
      // undefined for negative char values.
      std::string name = param.param.what;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
}  // namespace mf

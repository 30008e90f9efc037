// Gameplay visits played through the real binary's console.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "console_run.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::Lines;

// Each of `expected` is printed, in this order (other lines may come between).
void ExpectInOrder(const Lines& out, const Lines& expected) {
  auto at = out.begin();
  for (const std::string& line : expected) {
    at = std::find(at, out.end(), line);
    ASSERT_NE(at, out.end()) << "missing, or out of order: \"" << line << "\"\n"
                             << ::testing::PrintToString(out);
    ++at;
  }
}

int CountStartingWith(const Lines& out, const std::string& prefix) {
  return static_cast<int>(std::count_if(out.begin(), out.end(),
                                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

class GamePlayEndToEnd : public ::testing::Test {
 protected:
  testing::ConsoleRun Play(const testing::TempDir& dir, const char* script) {
    return testing::RunConsole(work.path(), "--data-dir " + testing::Quoted(dir.path().string()) +
                                                " --seed 11 --start-scene GamePlay --script " +
                                                testing::E2eScript(script));
  }
  testing::TempDir work, data;
};

TEST_F(GamePlayEndToEnd, AWonMissionPaysSavesAndLeadsToTheNextWhichFailsOnceWhenLeftAlone) {
  const testing::ConsoleRun run = Play(data, "gameplay_mission.txt");
  EXPECT_EQ(run.status, 0) << ::testing::PrintToString(run.out);
  EXPECT_EQ(CountStartingWith(run.out, "error:"), 0) << ::testing::PrintToString(run.out);
  ExpectInOrder(run.out, {
                             "A lone gazelle grazes at the edge of the amber grass. Stay low, creep "
                             "close and take your first trophy.",
                             "killed Animal_Gazelle Gazelle",
                             "2000",  // 2.9 s after the kill: nothing paid yet
                             "true",  // 3.1 s after it: the success window
                             "100", "0", "1", "50",  // coins, diamonds, kills, experience
                             "2100", "0", "1",       // the wallets and the kill counter
                         });
  // The progress: mission 1 completed and unselected, mission 2 unlocked and selected.
  EXPECT_THAT(run.out, ::testing::Contains(HasSubstr(
                           R"("Missions":[ {"unlock":"true", "selected":"false", "Completed":"true"}, )"
                           R"({"unlock":"true", "selected":"true", "Completed":"false"}, )"
                           R"({"unlock":"false", "selected":"false", "Completed":"false"}, )")));
  // The profile file holds the mission's experience.
  EXPECT_THAT(run.out, ::testing::Contains(HasSubstr("\"currentXP\": 50")));
  // Next plays the second mission: its countdown runs out and fails it, once.
  ExpectInOrder(run.out, {
                             "GamePlay 2",
                             "The zebra herd is restless after the dry season. Single out a "
                             "straggler before the herd reaches the river.",
                             "01:59",
                             "true",   // the failure window
                             "0.001",  // the time scale under it
                         });
  EXPECT_EQ(CountStartingWith(run.out, "winLevelFailed"), 1);
  EXPECT_EQ(run.out.back(), "2100");  // a failed mission pays nothing
}

TEST_F(GamePlayEndToEnd, TheSameSeedAndScriptReplayTheSameVisit) {
  testing::TempDir again;
  const testing::ConsoleRun first = Play(data, "gameplay_mission.txt");
  const testing::ConsoleRun second = Play(again, "gameplay_mission.txt");
  EXPECT_EQ(first.out, second.out);
  EXPECT_GE(CountStartingWith(first.out, "Animal_Zebra"), 1);  // the `animals` listings
  for (const char* file : {"preferences.json", "saveload.json",
                           "SaveSystemData/CharactersData/CharactersData+Characters[].data"}) {
    SCOPED_TRACE(file);
    const std::string bytes = testing::FileBytes(data.path() / file);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, testing::FileBytes(again.path() / file));
  }
}

// From the menu to the map screen's survival group, into gameplay, and the hunt started.
constexpr const char* kSurvivalStart =
    "step 2\nclick Play\nstep 2\nclick btnPlay\nstep 2\nclick Survival\nstep\nclick btnStart\n"
    "wait 6\nscene\ntext DailogText\nclick CloseDailoge\nwait 8\nanimals\n";

TEST_F(GamePlayEndToEnd, ASurvivalVisitWithKillsAndADeathPaysFiftyCoinsAndFortyXpAKill) {
  const auto run = [&](const testing::TempDir& dir, const std::string& script) {
    const fs::path path = work.path() / "survival.txt";
    std::ofstream(path, std::ios::binary) << script;
    return testing::RunConsole(work.path(), "--data-dir " + testing::Quoted(dir.path().string()) +
                                                " --seed 5 --start-scene MainMenu --script " +
                                                testing::Quoted(path.string()));
  };
  // A first run finds which animals the spawner brought (one every 3 s at first); the same
  // seed brings them again.
  testing::TempDir scout;
  const testing::ConsoleRun first = run(scout, kSurvivalStart);
  ASSERT_EQ(first.status, 0) << ::testing::PrintToString(first.out);
  ExpectInOrder(first.out, {"GamePlay 2", " You have to kill every Animal to gain Coins "});
  std::string kills;
  int count = 0;
  for (auto at = std::find(first.out.begin(), first.out.end(), " You have to kill every Animal to gain Coins ");
       at != first.out.end() && count < 3; ++at) {
    if (at->rfind("Animal_", 0) == 0) {
      kills += "kill " + at->substr(0, at->find(' ')) + "\n";
      ++count;
    }
  }
  ASSERT_EQ(count, 3) << ::testing::PrintToString(first.out);

  const testing::ConsoleRun played =
      run(data, std::string(kSurvivalStart) + kills +
                    "wait 2.1\nhit 100000\nactive winLevelFailed\ntext winLevelFailed/txtGold\n"
                    "text winLevelFailed/txtDiamond\ntext winLevelFailed/txtKills\n"
                    "text winLevelFailed/txtReward\ntimescale\nprefs TotalCoins\nfile saveload.json\n"
                    "click winLevelFailed/btnHome\nstep 2\nscene\nprefs TotalCoins\n");
  EXPECT_EQ(played.status, 0) << ::testing::PrintToString(played.out);
  ExpectInOrder(played.out, {"true", "150", "0", "3", "120", "0.001", "2150"});
  EXPECT_THAT(played.out, ::testing::Contains("    \"currentXP\": 120,"));
  // Home from the failure window: the menu, and nothing paid a second time.
  ExpectInOrder(played.out, {"2150", "MainMenu 1", "2150"});
}

// The saved progress of a player who has won all of the first map's Trophy Hunt and all but
// the last of its Contract Series, and whose last chosen group was the survival group.
std::string ProgressBeforeTheLastContract() {
  struct Group {
    int missions, won;
    bool open, chosen;
  };
  const std::vector<std::vector<Group>> maps = {
      {{20, 20, true, false}, {10, 9, true, false}, {1, 0, true, true}},
      {{8, 0, false, false}, {1, 0, false, false}},
      {{8, 0, false, false}, {1, 0, false, false}},
  };
  const auto flags = [](bool unlock, bool selected, bool completed) {
    const auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    return "{\"unlock\":\"" + b(unlock) + "\", \"selected\":\"" + b(selected) +
           "\", \"Completed\":\"" + b(completed) + "\"";
  };
  std::string text = "{\"Maps\":[ ";
  for (std::size_t i = 0; i < maps.size(); ++i) {
    text += (i ? ", " : "") + flags(i == 0, i == 0, false) + ", \"MissionGroups\":[ ";
    for (std::size_t j = 0; j < maps[i].size(); ++j) {
      const Group& g = maps[i][j];
      text += (j ? ", " : "") + flags(g.open, g.chosen, g.won == g.missions) + ", \"Missions\":[ ";
      for (int k = 0; k < g.missions; ++k) {
        const bool next = k == std::min(g.won, g.missions - 1);
        text += (k ? ", " : "") + flags(g.open && k <= g.won, g.open && next, k < g.won) + "}";
      }
      text += " ]}";
    }
    text += " ]}";
  }
  return text + " ]}";
}

TEST_F(GamePlayEndToEnd, FinishingTheFirstMapsLastSeriesMovesOnToItsSurvivalGroup) {
  std::string escaped;
  for (const char c : ProgressBeforeTheLastContract())
    escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
  std::ofstream(data.path() / "preferences.json")
      << R"({"FirstRun": 1, "BgVolume": 1.0, "BtnVolume": 1.0, "TotalCoins": 2000, "SaveMapData": ")"
      << escaped << "\"}";
  const testing::ConsoleRun run =
      testing::RunConsole(work.path(), "--data-dir " + testing::Quoted(data.path().string()) +
                                           " --seed 3 --start-scene MainMenu --script " +
                                           testing::E2eScript("map_progression.txt"));
  EXPECT_EQ(run.status, 0) << ::testing::PrintToString(run.out);
  ExpectInOrder(run.out, {
                             "Level 10",
                             "10/10",
                             "GamePlay 2",
                             "700",  // the last contract's coins
                             "MainMenu 1",
                             "Amber Savanna",
                             "true",  // the survival group's details on the map screen
                             "btnStart: Text(text=\"Play\"), Button(interactable=true)",
                         });
  // The maps after the first stay locked.
  EXPECT_THAT(run.out, ::testing::Contains(
                           HasSubstr("Marrowfen Delta: Image(picture=\"Map_MarrowfenDelta\", "
                                     "fill=1), Button(interactable=false)")));
  EXPECT_THAT(run.out, ::testing::Contains(HasSubstr(
                           "Thornback Highlands: Image(picture=\"Map_ThornbackHighlands\", "
                           "fill=1), Button(interactable=false)")));
}

}  // namespace
}  // namespace mf

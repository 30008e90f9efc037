// Gameplay visits played through the real binary's console.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

}  // namespace
}  // namespace mf

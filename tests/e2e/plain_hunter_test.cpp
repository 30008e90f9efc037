#include "hosts/plain_hunter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "data/catalogue.h"
#include "data/game_data.h"
#include "hosts/command_runner.h"
#include "hosts/commands.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

// The shipped game in-process on a fresh data directory and a seed of its own, played by
// the plain hunter: a new player who runs at the target one direction key at a time and
// swings with Space, nothing else.
struct HuntedGame {
  explicit HuntedGame(std::uint64_t seed) : engine(EngineSettings{dir.path(), seed, false}) {
    engine.MakeCurrent();
    RegisterGame(engine);
  }
  PlainHunter::Outcome Hunt(HuntPlace place, double limitSeconds) {
    std::string error;
    EXPECT_TRUE(OpenHunt(automation, place, error)) << error;
    return hunter.Play(limitSeconds);
  }
  testing::TempDir dir;
  Engine engine;
  Automation automation{engine};
  CommandTable commands = MakeCommandTable();
  PlainHunter hunter{automation, commands};
};

constexpr HuntPlace kMissionOne{0, 0, 0};
constexpr HuntPlace kSurvival{0, 2, 0};

// When play starts, every target of every mission is on the radar: where it stands within
// the rim, or on the rim pointing at it.
TEST(PlainHunterTest, EveryMissionStartsWithItsTargetsOnTheRadar) {
  HuntedGame game(1);
  const MapsData& catalogue = game.engine.Service<GameData>().mapsData;
  int missions = 0;
  for (int m = 0; m < static_cast<int>(catalogue.maps.size()); ++m) {
    const auto& groups = catalogue.maps[m].missionGroups;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
      if (groups[g].modeType == Mode::Survival) continue;
      for (int k = 0; k < static_cast<int>(groups[g].missions.size()); ++k) {
        SCOPED_TRACE(::testing::Message() << "map " << m << " group " << g << " mission " << k + 1);
        std::string error;
        ASSERT_TRUE(OpenHunt(game.automation, {m, g, k}, error)) << error;
        std::vector<std::string> out;
        CommandContext ctx{game.engine, game.automation, out};
        ASSERT_TRUE(RunCommandLine(game.commands, ctx, "animals", error)) << error;
        EXPECT_EQ(out.size(), groups[g].missions[k].animals.size());
        for (const std::string& line : out) {
          const auto seen = PlainHunter::ParseAnimal(line);
          ASSERT_TRUE(seen) << line;
          EXPECT_TRUE(seen->onRadar) << line;
        }
        ++missions;
      }
    }
  }
  EXPECT_GE(missions, 40);
}

TEST(PlainHunterTest, WinsTheFirstMissionWithinAMinuteOnEverySeed) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    HuntedGame game(seed);
    const PlainHunter::Outcome out = game.Hunt(kMissionOne, 60);
    EXPECT_TRUE(out.won) << "after " << out.seconds << " s";
    EXPECT_EQ(out.kills, 1);
  }
}

// Lost to a fighter, the failure window says which attribute would have helped, and keeps
// its figures and controls; a countdown run out says nothing.
TEST(PlainHunterTest, TheFailureWindowSaysWhatWouldHaveHelpedAgainstAFighter) {
  HuntedGame game(1);
  const PlainHunter::Outcome out = game.Hunt({0, 0, 9}, 120);  // mission 10: an elephant
  ASSERT_TRUE(out.failed);
  EXPECT_EQ(*game.automation.ReadText("winLevelFailed/txtAdvice"),
            "Stronger attack would help against the Elephant");
  EXPECT_EQ(*game.automation.ReadText("winLevelFailed/txtGold"), "0");
  EXPECT_TRUE(game.automation.FindOne("winLevelFailed/btnRetart"));
  EXPECT_TRUE(game.automation.FindOne("winLevelFailed/btnHome"));

  std::string error;
  ASSERT_TRUE(OpenHunt(game.automation, {0, 0, 1}, error)) << error;  // mission 2: 2:00 to hunt a zebra
  game.automation.Wait(121);
  ASSERT_TRUE(game.automation.FindOne("winLevelFailed"));
  EXPECT_EQ(*game.automation.ReadText("winLevelFailed/txtAdvice"), "");
}

// Survival starts with prey and small fighters: a new player who fights back lasts a
// minute and makes kills before the big fighters come; with the starting coins spent on
// upgrades the same hunter lasts longer.
TEST(PlainHunterTest, SurvivalLastsAndUpgradesMakeItLastLonger) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    double lasted = 0;
    {
      HuntedGame game(seed);
      PlainHunter::Outcome out = game.Hunt(kSurvival, 60);
      EXPECT_FALSE(out.failed) << "died after " << out.seconds << " s";
      EXPECT_GE(out.kills, 1);
      out = game.hunter.Play(600);
      ASSERT_TRUE(out.failed) << "a new player does not last for ever";
      lasted = 60 + out.seconds;
    }
    HuntedGame upgraded(seed);
    EXPECT_GT(SpendCoinsOnUpgrades(upgraded.automation, upgraded.commands), 8);
    const PlainHunter::Outcome out = upgraded.Hunt(kSurvival, lasted + 20);
    EXPECT_FALSE(out.failed) << "died after " << out.seconds << " s; a new player lasted " << lasted << " s";
  }
}

}  // namespace
}  // namespace mf

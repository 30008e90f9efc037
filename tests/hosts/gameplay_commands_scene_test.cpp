/*
 * Runs the gameplay commands against the real gameplay scene, to check that they agree with the
 * radar markers, the kill count and the health label. The constructor loads the scene and closes
 * its opening dialogue, stepping two frames after each. Tests then change the world directly or
 * through Command and read the result back from the command's output or from the game's own
 * objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "gameplay/mission_controller/game_play.h"
#include "hosts/command_runner.h"
#include "hosts/commands.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/packages/ai_agent.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

// The gameplay commands over the game's own gameplay scene, the first mission in play.
class GameplayCommandsSceneTest : public testing::EngineTest {
 protected:
  GameplayCommandsSceneTest() {
    RegisterGame(engine());
    EngineHost::LoadSceneNow(engine(), kGamePlayScene);
    Step(2);
    automation.Click("CloseDailoge");
    Step(2);
  }

  // Goes to RunCommandLine rather than the console, so no quit follows and a test can step the
  // engine between commands. A failure becomes an "error: " line in the returned output.
  std::vector<std::string> Command(const std::string& line) {
    std::vector<std::string> out;
    CommandContext ctx{engine(), automation, out};
    std::string error;
    if (!RunCommandLine(commands, ctx, line, error)) out.push_back("error: " + error);
    return out;
  }

  Automation automation{engine()};
  CommandTable commands = MakeCommandTable();
};

TEST_F(GameplayCommandsSceneTest, AnimalsShowTheMarkerOfATargetInRadarRange) {
  std::vector<AiAgent*> agents = engine().FindObjectsOfType<AiAgent>();
  ASSERT_FALSE(agents.empty());
  AiAgent& target = *agents.front();
  // With both speeds at zero the animal stays where it is put while frames are stepped, so the
  // printed position and distance are exact.
  target.walkSpeed = target.runSpeed = 0;
  target.gameObject().transform().SetPosition({3, 0, 4});
  Step(2);
  const std::vector<std::string> near = Command("animals");
  ASSERT_FALSE(near.empty());
  // The player stands at the origin, so (3, 0, 4) is 5 away. Taking the front line relies on
  // animals listing agents in the order FindObjectsOfType returns them.
  EXPECT_THAT(near.front(), EndsWith("x=3.00 z=4.00 distance=5.00 marker=shown"));
  target.gameObject().transform().SetPosition({300, 0, 0});
  Step(2);
  EXPECT_THAT(Command("animals").front(), EndsWith("distance=300.00 marker=hidden"));
  EXPECT_THAT(Command("player"), ElementsAre(StartsWith("Player Lion 100/100 x=0.00 z=0.00")));
}

TEST_F(GameplayCommandsSceneTest, KillGoesThroughTheKillBookkeeping) {
  const std::vector<AiAgent*> agents = engine().FindObjectsOfType<AiAgent>();
  ASSERT_FALSE(agents.empty());
  const std::string name = agents.front()->gameObject().name();
  EXPECT_THAT(Command("kill " + name), ElementsAre(StartsWith("killed " + name)));
  EXPECT_EQ(GamePlay::Instance()->DisplayTotalKills, 1);
  EXPECT_THAT(Command("kill " + name), ElementsAre("error: \"" + name + "\" is already dead"));
  EXPECT_EQ(GamePlay::Instance()->DisplayTotalKills, 1) << "a death counts once";
}

TEST_F(GameplayCommandsSceneTest, HitsLowerThePlayersHealthOnTheHud) {
  EXPECT_THAT(Command("hit 30"), ElementsAre(EndsWith("hits Player for 27")))
      << "a new player's defence of 0.1 takes 9 % off";
  // The 27 that hit reports is what comes off: 100 - 27 = 73. The HUD label below must show the
  // same figure.
  EXPECT_THAT(Command("player"), ElementsAre(StartsWith("Player Lion 73/100")));
  EXPECT_EQ(Command("text txtHealth"), std::vector<std::string>{"73/100"});
}

}  // namespace
}  // namespace mf

/*
 * Checks the gameplay commands' output and errors in a bare world of one player and three animals,
 * without loading a scene. The constructor places the animals at distances 20, 30 and 40 from the
 * player, so the nearest one is never in doubt. Scripts go through the fixture's Run, and the
 * handlers on onHit and onDeath record what reached the game objects, apart from what the commands
 * print.
 */
#include "hosts/gameplay_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/player_health_system.h"
#include "hosts/commands.h"
#include "hosts/console.h"
#include "platform/engine/engine.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_controller.h"
#include "console_fixture.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::Lines;

// A player with a quarter of defence at the origin, two lions and a zebra, with the kill
// bookkeeping's kind but no mission behind it.
class GameplayCommandsTest : public testing::ConsoleFixture {
 protected:
  GameplayCommandsTest() {
    GameObject& p = engine().CreateGameObject("Player_Lion");
    p.AddComponent<AiTarget>().defence = 0.25f;
    p.GetComponent<AiTarget>()->onHit.Add([this](int n) { hits.push_back(n); });
    p.AddComponent<AnimalController>();
    Animal("Lion1", Animaltype::Loin, {0, 0, 30});
    Animal("Lion2", Animaltype::Loin, {0, 0, -20});
    zebra = &Animal("Zebra", Animaltype::Zebra, {40, 0, 0});
    zebra->prey = true;
    zebra->onDeath.Add([this] { ++zebraDeaths; });
  }

  // The kind sits on AiAnimalControler and the health on AiAgent, so an animal needs both. Zero
  // walking speed keeps it in place for the exact coordinates the tests expect. Every animal in
  // these tests stands outside the sight radius of 5; the closest, at (5, 0, 5), is about 7.07
  // away. Names need not be unique.
  AiAgent& Animal(const char* name, Animaltype kind, Vector3 at) {
    GameObject& o = engine().CreateGameObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<AiAnimalControler>().animaltype = kind;
    auto& agent = o.AddComponent<AiAgent>();
    agent.fullHealth = 80;
    agent.sightRadius = 5;
    agent.walkSpeed = 0;
    return agent;
  }

  // Amounts as onHit delivers them, after defence: a hit of 12 is recorded as 9.
  std::vector<int> hits;
  AiAgent* zebra = nullptr;
  int zebraDeaths = 0;
};

TEST_F(GameplayCommandsTest, AnimalsAndPlayerDescribeTheWorld) {
  // A dash stands for what the player object has no component to supply, here its kind and its
  // health.
  EXPECT_THAT(Run("animals\nplayer\ntimescale\n"),
              ElementsAre("Lion1 Loin 80/80 x=0.00 z=30.00 distance=30.00 marker=none",
                          "Lion2 Loin 80/80 x=0.00 z=-20.00 distance=20.00 marker=none",
                          "Zebra Zebra 80/80 x=40.00 z=0.00 distance=40.00 marker=none",
                          "Player_Lion - - x=0.00 z=0.00 heading=0.00", "1"));
  EXPECT_EQ(status, 0);
}

TEST_F(GameplayCommandsTest, KillTakesANameOrTheNearestOfAKindThroughTheDeathPath) {
  // Kinds match in any letter case, and "kill loin" takes Lion2 because 20 is nearer than 30. The
  // dead drop out of the animals list. Zebra is both a name and a kind, so killing it again
  // reports no live Zebra, whereas Lion2 is a name alone and is reported as already dead.
  EXPECT_THAT(Run("kill Zebra\nkill loin\nanimals\nkill Zebra\nkill Lion2\nkill LOIN\nkill Loin\n"
                  "kill Wolf\n"),
              ElementsAre("killed Zebra Zebra", "killed Lion2 Loin",
                          "Lion1 Loin 80/80 x=0.00 z=30.00 distance=30.00 marker=none",
                          "error: no live Zebra in the scene",
                          "error: \"Lion2\" is already dead", "killed Lion1 Loin",
                          "error: no live Loin in the scene",
                          "error: no animal named \"Wolf\" and no such kind"));
  EXPECT_EQ(zebraDeaths, 1) << "the agent's own death event, once";
  EXPECT_EQ(zebra->health(), 0);
  EXPECT_EQ(status, 1);
}

TEST_F(GameplayCommandsTest, KillRefusesANameThatTwoLiveAnimalsShare) {
  Animal("Lion1", Animaltype::Loin, {5, 0, 5});
  const Lines out = Run("kill Lion1\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_THAT(out[0], StartsWith("error: 2 live animals are named \"Lion1\""));
}

TEST_F(GameplayCommandsTest, HitReachesThePlayerLessItsDefence) {
  // The nearest animal, Lion2, is the attacker. Zero passes the range check and is refused by a
  // rule of its own, while -3 already fails the range.
  EXPECT_THAT(Run("hit 12\nhit 0\nhit -3\nhit x\nhit\n"),
              ElementsAre("Lion2 hits Player_Lion for 9", "error: N must be above 0",
                          StartsWith("error: N -3 is out of range"), HasSubstr("not a number for N"),
                          StartsWith("error: missing argument")));
  EXPECT_EQ(hits, std::vector<int>{9});
}

TEST_F(GameplayCommandsTest, HitNeedsAPlayerAndALiveAnimal) {
  EXPECT_THAT(Run("kill Lion1\nkill Lion2\nkill Zebra\nhit 5\n"),
              ElementsAre(StartsWith("killed"), StartsWith("killed"), StartsWith("killed"),
                          "error: no live animal to attack the player"));
  EXPECT_TRUE(hits.empty());
}

TEST_F(GameplayCommandsTest, WithoutAPlayerThereIsNothingToHitOrShow) {
  // An inactive player counts as absent: both commands that need one fail, and animals still lists
  // its lines with a dash for the distance.
  engine().Find("Player_Lion")->SetActive(false);
  EXPECT_THAT(Run("hit 5\nplayer\nanimals\n"),
              ElementsAre("error: no player animal for the animals to attack",
                          "error: no player animal in the scene",
                          "Lion1 Loin 80/80 x=0.00 z=30.00 distance=- marker=none",
                          "Lion2 Loin 80/80 x=0.00 z=-20.00 distance=- marker=none",
                          "Zebra Zebra 80/80 x=40.00 z=0.00 distance=- marker=none"));
  EXPECT_TRUE(hits.empty());
}

TEST_F(GameplayCommandsTest, HoldMovesThePlayerForThatManyFrames) {
  engine().Find("Player_Lion")->GetComponent<AnimalController>()->moveSpeed = 6;
  // Half a second at speed 6 moves the player 3 along x. A successful hold prints nothing, so the
  // first line is from player and the other three are the refused holds, which run no frames.
  const Lines out = Run("hold D 0.5\nplayer\nhold W 2x\nhold Q 1\nhold W\n");
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], "Player_Lion - - x=3.00 z=0.00 heading=90.00");
  EXPECT_THAT(out[1], HasSubstr("not a number for SECONDS"));
  EXPECT_THAT(out[2], HasSubstr("unknown key \"Q\""));
  EXPECT_THAT(out[3], StartsWith("error: missing argument"));
  EXPECT_EQ(engine().time().frameCount(), 30) << "30 frames of 1/60 s, no more";
}

TEST_F(GameplayCommandsTest, PlayerShowsItsHealthFromThePlayersHealth) {
  // Adding this component is what fills in the health figures; the kind stays a dash.
  auto& health = engine().Find("Player_Lion")->AddComponent<PlayerHealthSystem>();
  health.CurrentHealth = 70;
  health.StartingHealth = 131;
  EXPECT_THAT(Run("player\n"), ElementsAre("Player_Lion - 70/131 x=0.00 z=0.00 heading=0.00"));
}

}  // namespace
}  // namespace mf

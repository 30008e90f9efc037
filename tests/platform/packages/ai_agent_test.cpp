/*
 * Puts agents into the fixture's world, runs it for some frames or seconds, and checks health,
 * state and position afterwards. Step counts frames of a sixtieth of a second and Run counts
 * seconds. What agents do to others is read from the fixture: its listeners fill hits with the
 * amounts the player took and deaths with the agents that died. Tuning fields are set on the agent
 * after it is made and before the frames that depend on them.
 */
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "packages_fixture.h"

namespace mf::testing {
namespace {

using AiAgentTest = PackagesTest;

TEST_F(AiAgentTest, DamageLowersHealthAndDeathComesOnceAtZero) {
  AiAgent& a = MakeAgent({50, 0, 50});
  // health() reads 30 with no frame in between, so an unhurt agent's health follows fullHealth
  // even when that is set after creation.
  a.fullHealth = 30;
  std::vector<std::pair<float, std::size_t>> changes;  // each new health, and the deaths then
  // deaths.size() is read at the moment of the call, so a 0 beside health 0 shows that onDeath had
  // not run yet.
  a.onHealthChanged.Add([&](float health) { changes.emplace_back(health, deaths.size()); });
  EXPECT_EQ(a.health(), 30);
  a.TakeDamage(-5);
  // NaN compares false with everything, so a guard of the form damage <= 0 alone would let it
  // through and health would turn into NaN.
  a.TakeDamage(std::numeric_limits<float>::quiet_NaN());
  a.TakeDamage(0);
  EXPECT_EQ(a.health(), 30) << "no real damage, no change";
  a.TakeDamage(12);
  EXPECT_EQ(a.health(), 18);
  EXPECT_FALSE(a.dead());
  a.TakeDamage(100);
  EXPECT_TRUE(a.dead());
  EXPECT_EQ(a.health(), 0) << "never below 0";
  EXPECT_EQ(a.state(), AiState::Dead);
  // Both ways of dying are tried again on a dead agent; neither may add a second entry to deaths
  // or to changes.
  a.TakeDamage(5);
  a.Die();
  EXPECT_EQ(a.health(), 0);
  EXPECT_EQ(deaths.size(), 1u) << "onDeath fires exactly once";
  // Every change of health is told once, the last one (to 0) before the death.
  const std::vector<std::pair<float, std::size_t>> told{{18.0f, 0u}, {0.0f, 0u}};
  EXPECT_EQ(changes, told);
}

TEST_F(AiAgentTest, DieTakesTheSameDeathPathAndStopsTheAnimal) {
  AiAgent& a = MakeAgent({50, 0, 50});
  std::vector<float> changes;
  a.onHealthChanged.Add([&](float health) { changes.push_back(health); });
  Step(30);
  a.Die();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(changes, std::vector<float>{0}) << "from full health straight to 0";
  const Vector3 at = a.gameObject().transform().position();
  Step(300);
  EXPECT_EQ(a.gameObject().transform().position(), at) << "a dead animal lies still";
}

TEST_F(AiAgentTest, PreyFleesFromThePlayerItSees) {
  GameObject& player = MakePlayer();
  AiAgent& zebra = MakeAgent({0, 0, 6}, /*prey=*/true);
  Step(60);
  EXPECT_EQ(zebra.state(), AiState::Flee);
  // One second of flight from 6 m out has to add at least nine tenths of runSpeed to the distance.
  EXPECT_GT(Ground(player, zebra.gameObject()), 6 + 0.9f * zebra.runSpeed);
  EXPECT_GT(zebra.gameObject().transform().position().z, 6) << "straight away from the player";
  EXPECT_TRUE(hits.empty()) << "prey never attacks";
}

TEST_F(AiAgentTest, AHitPreyStandsAMomentBeforeItFleesOn) {
  MakePlayer();
  AiAgent& zebra = MakeAgent({0, 0, 6}, /*prey=*/true);
  Step(30);
  zebra.TakeDamage(5);
  const Vector3 hitAt = zebra.transform().position();
  // Stops 0.05 s, three frames, before the flinch ends. The animal holds its position in that time
  // without leaving the Flee state.
  Run(kFlinchSeconds - 0.05);
  EXPECT_EQ(zebra.transform().position(), hitAt);
  EXPECT_EQ(zebra.state(), AiState::Flee);
  Run(0.5);
  EXPECT_GT(zebra.transform().position().z, hitAt.z + 0.3f) << "and then runs on";
}

TEST_F(AiAgentTest, FighterChasesIntoReachAndAttacksOnItsCoolDown) {
  GameObject& player = MakePlayer({}, /*defence=*/0.25f);
  AiAgent& lion = MakeAgent({0, 0, 8});
  lion.attackDamage = 12;
  lion.attackInterval = 1.5f;
  Step(30);
  EXPECT_EQ(lion.state(), AiState::Chase);
  EXPECT_LT(Ground(player, lion.gameObject()), 8);
  for (int f = 0; f < 600 && hits.empty(); ++f) Step();  // 8 m at 4 m/s, then a strike at once
  // 8 m at 4 m/s take 2 s at most, the 30 frames above included, so the first strike has to follow
  // the arrival almost at once.
  EXPECT_LT(engine().time().time(), 2.2);
  ASSERT_EQ(lion.state(), AiState::Attack);
  EXPECT_LE(Ground(player, lion.gameObject()), lion.reach);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], 9) << "12 raw less a quarter";
  Run(1.4);
  EXPECT_EQ(hits.size(), 1u) << "still cooling down";
  Run(0.2);
  EXPECT_EQ(hits.size(), 2u);
  // This ends 4.6 s after the first strike: strikes at 0, 1.5, 3.0 and 4.5 s make four.
  Run(3.0);
  EXPECT_EQ(hits.size(), 4u) << "one strike every 1.5 s";
}

TEST_F(AiAgentTest, DeadAgentDealsNoDamage) {
  MakePlayer();
  // From 1 m away the first frame already strikes, which shows that this agent could hurt the
  // player before it was killed.
  AiAgent& lion = MakeAgent({0, 0, 1});
  Step();
  ASSERT_EQ(hits.size(), 1u);
  lion.TakeDamage(lion.fullHealth);
  Run(5);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(AiAgentTest, PlayerOutOfSightIsIgnoredUntilTheAnimalIsHurt) {
  GameObject& player = MakePlayer();
  AiAgent& lion = MakeAgent({0, 0, 15});
  lion.sightRadius = 10;
  lion.walkSpeed = 0;  // stands still while wandering
  Run(2);
  EXPECT_EQ(lion.state(), AiState::Wander);
  // The player is still 15 m away with a sight radius of 10, so the chase that follows comes from
  // the hurt and not from sight.
  lion.TakeDamage(1);
  Step(30);
  EXPECT_EQ(lion.state(), AiState::Chase) << "hurt, it comes for the player";
  EXPECT_LT(Ground(player, lion.gameObject()), 15);
}

TEST_F(AiAgentTest, GivesUpOnceThePlayerIsFarAway) {
  GameObject& player = MakePlayer();
  AiAgent& lion = MakeAgent({0, 0, 9});
  lion.sightRadius = 10;
  Step(10);
  ASSERT_EQ(lion.state(), AiState::Chase);
  // The lion was within 9 m; the jump puts more than 40 m between them, and a single frame must be
  // enough to end the chase.
  player.transform().SetPosition({0, 0, -40});
  Step();
  EXPECT_EQ(lion.state(), AiState::Wander);
}

TEST_F(AiAgentTest, WithoutAPlayerAnimalsWanderAndReplayAlikeFromASeed) {
  auto wander = [](std::uint64_t seed) {
    // Declared before the engine so that it is destroyed after it: the directory outlives the
    // engine that was given its path.
    TempDir dir;
    Engine e(EngineSettings{dir.path(), seed, false});
    RegisterAnimal(e);
    std::vector<GameObject*> animals;
    for (int i = 0; i < 5; ++i) {
      animals.push_back(e.Instantiate(kAnimal, Vector3{i * 20.0f, 0, 0}, Quaternion::Identity()));
    }
    for (int f = 0; f < 600; ++f) e.Frame(1.0 / 60.0);
    std::vector<Vector3> where;
    for (GameObject* a : animals) where.push_back(a->transform().position());
    return where;
  };
  const auto first = wander(7);
  // Positions are compared exactly, without a tolerance: one seed has to give the same floats
  // after 600 frames.
  EXPECT_EQ(first, wander(7));
  EXPECT_NE(first, wander(8));
  bool moved = false;
  for (int i = 0; i < 5; ++i) moved |= first[i] != Vector3{i * 20.0f, 0, 0};
  EXPECT_TRUE(moved) << "ten seconds of wandering go somewhere";
}

}  // namespace
}  // namespace mf::testing

/*
 * Runs a spawner beside a player and counts what it keeps alive in the ring around that player.
 * living() counts the animals that still fill the population, while spawned() also holds the
 * bodies of dead ones, so the two differ after a death. Each frame the spawner drops strays and
 * destroyed animals and makes up the shortfall as its interval allows. Tests change its public
 * fields between frames to set up the next situation.
 */
#include "platform/packages/creature_spawner.h"

#include "packages_fixture.h"

namespace mf::testing {
namespace {

class CreatureSpawnerTest : public PackagesTest {
 protected:
  // The engine is a parameter because the replay test builds engines of its own, each with its own
  // seed.
  CreatureSpawner& MakeSpawner(Engine& e, bool active) {
    GameObject& o = e.CreateGameObject("wildlifeSpawner");
    // Set before the component is added, so an inactive spawner has no active moment in which it
    // could spawn.
    o.SetActive(active);
    auto& s = o.AddComponent<CreatureSpawner>();
    s.templates = {kAnimal};
    s.population = 4;
    s.spawnInterval = 1;
    s.innerRadius = 20;
    s.outerRadius = 30;
    return s;
  }
};

TEST_F(CreatureSpawnerTest, InactiveItDoesNothing) {
  MakePlayer();
  CreatureSpawner& s = MakeSpawner(engine(), false);
  Run(10);
  EXPECT_TRUE(s.spawned().empty());
  EXPECT_TRUE(engine().FindObjectsOfType<AiAgent>(true).empty());
}

TEST_F(CreatureSpawnerTest, KeepsThePopulationInTheRingOnePerInterval) {
  // Well away from the origin, so that a ring laid around the world's centre instead of the player
  // would fail the distance checks.
  GameObject& player = MakePlayer({100, 0, -50});
  CreatureSpawner& s = MakeSpawner(engine(), true);
  Step();
  EXPECT_EQ(s.living(), 1) << "the first at once";
  // The second animal is due 1 s after the first and the third after 2 s, so 1.5 s falls between
  // them.
  Run(1.5);
  EXPECT_EQ(s.living(), 2);
  Run(5);
  EXPECT_EQ(s.living(), 4) << "never more than the population";
  for (GameObject* a : s.spawned()) {
    const float d = Ground(player, *a);
    // They have wandered a little since they were placed.
    EXPECT_GT(d, 20 - 10);
    EXPECT_LT(d, 30 + 10);
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    EXPECT_EQ(a->name().rfind("Animal_Test-", 0), 0u) << a->name();
  }
  // A dead one no longer counts, and is replaced.
  s.spawned().front()->GetComponent<AiAgent>()->Die();
  EXPECT_EQ(s.living(), 3);
  Run(1.1);
  EXPECT_EQ(s.living(), 4);
  EXPECT_EQ(s.spawned().size(), 5u) << "the body stays for the kill bookkeeping";
}

TEST_F(CreatureSpawnerTest, OneThatStraysFarIsReplacedAndNothingSpawnsWithoutAPlayer) {
  GameObject& player = MakePlayer();
  CreatureSpawner& s = MakeSpawner(engine(), true);
  // With room for just one, a new animal can appear only if the stray has stopped counting.
  s.population = 1;
  Step();
  ASSERT_EQ(s.spawned().size(), 1u);
  GameObject* stray = s.spawned().front();
  const std::string strayName = stray->name();
  stray->transform().SetPosition({500, 0, 500});
  Step();
  Run(1.1);
  ASSERT_EQ(s.spawned().size(), 1u);
  // Compared by name, since a new object may be placed at the address of the destroyed one.
  EXPECT_NE(s.spawned().front()->name(), strayName);
  EXPECT_LT(Ground(player, *s.spawned().front()), 40);

  // Leaves the spawner four short, so that only the missing active player can be what holds it
  // back.
  s.population = 5;
  player.SetActive(false);
  Run(5);
  EXPECT_EQ(s.spawned().size(), 1u);
}

TEST_F(CreatureSpawnerTest, AnIntervalOfZeroMakesUpTheShortfallInOneFrame) {
  GameObject& player = MakePlayer();
  CreatureSpawner& s = MakeSpawner(engine(), true);
  s.spawnInterval = 0;
  s.population = 50;
  Step();
  EXPECT_EQ(s.living(), 50) << "the whole population at once";
  for (GameObject* a : s.spawned()) {
    const float d = Ground(player, *a);
    // A tight bound, unlike the one after seconds of wandering: only one frame has run, and the
    // margin is for rounding.
    EXPECT_GE(d, 20 - 1e-3f);
    EXPECT_LE(d, 30 + 1e-3f);
  }
  // In the same pass: a dead one stops counting, a stray is destroyed, a destroyed one is
  // dropped, and all three are made up in the next frame.
  std::vector<GameObject*> three = s.spawned();
  // This shortens a copy; the spawner's own list keeps all fifty.
  three.resize(3);
  three[0]->GetComponent<AiAgent>()->Die();
  three[1]->transform().SetPosition({500, 0, 500});
  engine().Destroy(three[2]);
  Step();
  EXPECT_EQ(s.living(), 50);
  // Fifty living ones and one body. The body is still at the front, so removals keep the order of
  // the rest.
  EXPECT_EQ(s.spawned().size(), 51u) << "the body stays; the stray and the destroyed one left";
  EXPECT_EQ(s.spawned().front(), three[0]);

  // An unknown kind stops the frame's filling at the first failure: one error, not one a
  // missing animal.
  s.templates = {"Animal_Unknown"};
  // Index 0 is the body from before, so these two are living ones. Their deaths leave a shortfall
  // of two, which would log two errors if the filling went on after a failure.
  for (GameObject* a : {s.spawned()[1], s.spawned()[2]}) a->GetComponent<AiAgent>()->Die();
  const std::size_t errors = engine().log().ErrorCount();
  Step();
  EXPECT_EQ(engine().log().ErrorCount(), errors + 1);
}

TEST_F(CreatureSpawnerTest, ASeedReplaysTheSameSpawns) {
  auto spawns = [this](std::uint64_t seed) {
    TempDir dir;
    Engine e(EngineSettings{dir.path(), seed, false});
    RegisterAnimal(e);
    e.CreateGameObject("Player").AddComponent<AiTarget>();
    CreatureSpawner& s = MakeSpawner(e, true);
    s.templates = {kAnimal, "Animal_Other"};
    // Registered before the first frame, which is when the spawner first needs it. With two
    // templates, the names in the result show which kinds were chosen as well as where they stand.
    e.templates().Register("Animal_Other", [](GameObject& root) { root.AddComponent<AiAgent>(); });
    // Five seconds at one animal a second are enough for all four.
    for (int f = 0; f < 300; ++f) e.Frame(1.0 / 60.0);
    std::vector<std::pair<std::string, Vector3>> out;
    for (GameObject* a : s.spawned()) out.emplace_back(a->name(), a->transform().position());
    return out;
  };
  const auto first = spawns(3);
  EXPECT_EQ(first.size(), 4u);
  EXPECT_EQ(first, spawns(3));
  EXPECT_NE(first, spawns(4));
}

}  // namespace
}  // namespace mf::testing

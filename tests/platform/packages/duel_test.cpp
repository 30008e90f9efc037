#include <cmath>
#include <numeric>
#include <string>

#include "packages_fixture.h"

namespace mf::testing {
namespace {

class DuelTest : public PackagesTest {
 protected:
  // The player stands and swings at one animal of `kind` that starts within reach; returns
  // the damage the player took by the time the animal died (or a minute passed).
  int Duel(int kind, const AnimalStats& player) {
    GameObject& p = MakePlayer({}, player.defence);
    auto& controller = *p.GetComponent<AnimalController>();
    controller.Apply(player);
    AiAgent& animal = MakeAgent({0, 0, 1.5f});
    animal.Apply(HuntedKindStatsFor(kind));
    for (int f = 0; f < 3600 && !animal.dead(); ++f) {
      controller.Attack();
      Step();
    }
    EXPECT_TRUE(animal.dead()) << kind;
    return std::accumulate(hits.begin(), hits.end(), 0);
  }
};

constexpr int kBuffalo = 0, kCheeta = 1, kElephant = 2, kHyena = 9;

TEST_F(DuelTest, ANewPlayerBeatsAHyenaACheetahOrABuffaloWithHealthToSpare) {
  const AnimalStats fresh = AnimalStatsFromProfile(5, 0.1f, 0.1f, 0.2f);
  for (int kind : {kHyena, kCheeta, kBuffalo}) {
    hits.clear();
    EXPECT_LT(Duel(kind, fresh), 90) << kind;
  }
}

// A new player who runs straight at a prey animal from the edge of its sight, one direction
// key at a time as a terminal delivers keys, catches it and brings it down within 30
// seconds, wherever it starts: on an axis, or on the diagonal, where its first sprint is
// faster than the chaser's headway.
TEST_F(DuelTest, ANewPlayerOnOneKeyRunsDownEveryPreyKind) {
  constexpr int kZebra = 6, kGazelle = 10, kGiraffel = 11;
  const Vector3 starts[] = {{0, 0, 12}, {8.5f, 0, 8.5f}, {-8.5f, 0, -8.5f}};
  for (int kind : {kZebra, kGazelle, kGiraffel}) {
    for (const Vector3& start : starts) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " from " << start.x << ", " << start.z);
      Restart();
      RegisterAnimal(engine());
      GameObject& p = MakePlayer({});
      auto& controller = *p.GetComponent<AnimalController>();
      controller.Apply(AnimalStatsFromProfile(5, 0.1f, 0.1f, 0.2f));
      AiAgent& animal = MakeAgent(start, /*prey=*/true);
      animal.Apply(HuntedKindStatsFor(kind));
      Input& keys = engine().input();
      std::string held;
      int frames = 0;
      for (; frames < 30 * 60 && !animal.dead(); ++frames) {
        const Vector3 to = animal.transform().position() - p.transform().position();
        const std::string key = std::fabs(to.x) > std::fabs(to.z) ? (to.x > 0 ? "D" : "A") : (to.z > 0 ? "W" : "S");
        if (key != held) {
          if (!held.empty()) keys.SetKeyHeld(held, false);
          keys.SetKeyHeld(key, true);
          held = key;
        }
        if (to.x * to.x + to.z * to.z < 2.3f * 2.3f) controller.Attack();
        Step();
      }
      EXPECT_TRUE(animal.dead()) << "still running after " << frames / 60 << " s, "
                                 << Ground(p, animal.gameObject()) << " m ahead";
    }
  }
}

// Prey sprints, tires and gets its second wind; walking refills the sprint.
TEST_F(DuelTest, PreySprintsTiresAndGetsItsSecondWind) {
  MakePlayer({});
  AiAgent& gazelle = MakeAgent({0, 0, 6}, /*prey=*/true);
  gazelle.Apply(HuntedKindStatsFor(10));
  gazelle.sightRadius = 100;  // it keeps running from the player all along
  const float sprint = gazelle.sprintSeconds;
  Run(sprint - 0.1);
  EXPECT_FALSE(gazelle.winded());
  const float before = gazelle.transform().position().z;
  Run(0.5);
  EXPECT_TRUE(gazelle.winded());
  Run(1);
  EXPECT_NEAR(gazelle.transform().position().z - before, 0.1f * gazelle.runSpeed + 1.4f * gazelle.tiredSpeed, 0.1f)
      << "winded, it runs at its tired speed";
  // Regained at half a second a second while it runs: the second wind after a whole sprint.
  Run(sprint * kSecondWind / kWindedRecovery - 1.4 + 0.1);
  EXPECT_FALSE(gazelle.winded());
  EXPECT_NEAR(gazelle.stamina(), sprint * kSecondWind, 0.1f);
}

TEST_F(DuelTest, AnElephantNeedsUpgrades) {
  EXPECT_GE(Duel(kElephant, AnimalStatsFromProfile(5, 0.1f, 0.1f, 0.2f)), 100);
  hits.clear();
  // Five upgrades of attack, defence and speed.
  EXPECT_LT(Duel(kElephant, AnimalStatsFromProfile(15, 1.1f, 1.35f, 1.45f)), 100);
}

}  // namespace
}  // namespace mf::testing

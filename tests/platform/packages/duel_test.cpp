#include <numeric>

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

TEST_F(DuelTest, AnElephantNeedsUpgrades) {
  EXPECT_GE(Duel(kElephant, AnimalStatsFromProfile(5, 0.1f, 0.1f, 0.2f)), 100);
  hits.clear();
  // Five upgrades of attack, defence and speed.
  EXPECT_LT(Duel(kElephant, AnimalStatsFromProfile(15, 1.1f, 1.35f, 1.45f)), 100);
}

}  // namespace
}  // namespace mf::testing

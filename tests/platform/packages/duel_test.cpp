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

// A new player who runs straight at a prey animal from the edge of its sight catches it and
// brings it down within 25 seconds: a chase, not a marathon.
TEST_F(DuelTest, ANewPlayerRunsDownEveryPreyKind) {
  constexpr int kZebra = 6, kGazelle = 10, kGiraffel = 11;
  for (int kind : {kZebra, kGazelle, kGiraffel}) {
    SCOPED_TRACE(kind);
    Restart();
    RegisterAnimal(engine());
    GameObject& p = MakePlayer({});
    auto& controller = *p.GetComponent<AnimalController>();
    controller.Apply(AnimalStatsFromProfile(5, 0.1f, 0.1f, 0.2f));
    AiAgent& animal = MakeAgent({0, 0, 12}, /*prey=*/true);
    animal.Apply(HuntedKindStatsFor(kind));
    int frames = 0;
    for (; frames < 25 * 60 && !animal.dead(); ++frames) {
      const Vector3 to = animal.transform().position() - p.transform().position();
      controller.SetMoveInput(Vector2{to.x, to.z}.Normalized());
      controller.Attack();
      Step();
    }
    EXPECT_TRUE(animal.dead()) << "still running after " << frames / 60 << " s";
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

/*
 * Checks how a target turns a raw attack into a whole-number hit, whom it remembers as its
 * attacker, and when the registry offers it to the agents. Attacks come either straight through
 * ReceiveAttack or from an agent placed 1 m away, and both end in the fixture's hits.
 */
#include <limits>

#include "packages_fixture.h"
#include "platform/packages/ai_target_registry.h"

namespace mf::testing {
namespace {

using AiTargetTest = PackagesTest;

TEST_F(AiTargetTest, DefenceLowersEachHitToAWholeAmountOfAtLeastOne) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // What is left after defence is rounded to the nearest whole number, then raised to at least 1:
  // 13 less 9% is 11.83 and gives 12, 7 less 23% is 5.39 and gives 5. A result too large for an
  // int stops at the largest int.
  struct Case {
    float raw, defence;
    int amount;  // 0: no hit
  } cases[] = {
      {10, 0, 10},     {10, 0.5f, 5},  {13, 0.09f, 12}, {7, 0.23f, 5},
      {3, 0.9f, 1},    // 0.3 left: still a hit of 1
      {10, 1.5f, 1},   // more than all of it: clamped, still 1
      {10, -1, 10},    {10, kNaN, 10},  // nonsense defence counts as none
      {0, 0, 0},       {-4, 0, 0},     {kNaN, 0, 0},
      {1e30f, 0, std::numeric_limits<int>::max()},
  };
  GameObject& p = MakePlayer();
  AiTarget& target = *p.GetComponent<AiTarget>();
  for (const Case& c : cases) {
    hits.clear();
    target.defence = c.defence;
    target.ReceiveAttack(c.raw);
    // An attack without force must not call onHit at all, which differs from calling it with 0.
    if (c.amount == 0) {
      EXPECT_TRUE(hits.empty()) << c.raw << " vs " << c.defence;
    } else {
      EXPECT_EQ(hits, std::vector<int>{c.amount}) << c.raw << " vs " << c.defence;
    }
  }
}

TEST_F(AiTargetTest, RemembersWhoseAttackLandedLast) {
  GameObject& p = MakePlayer();
  AiTarget& target = *p.GetComponent<AiTarget>();
  AiAgent& lion = MakeAgent({0, 0, 1});
  EXPECT_EQ(target.lastAttacker(), nullptr);
  Step();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(target.lastAttacker(), &lion) << "the agent's own strike";
  target.ReceiveAttack(0, nullptr);
  EXPECT_EQ(target.lastAttacker(), &lion) << "no hit, nothing forgotten";
  // The target has to notice that its attacker is gone: a plain pointer kept from the strike would
  // dangle after the next frame.
  engine().Destroy(&lion.gameObject());
  Step();
  EXPECT_EQ(target.lastAttacker(), nullptr) << "an animal gone is nobody";
}

TEST_F(AiTargetTest, OnlyAnActiveTargetIsHunted) {
  GameObject& p = MakePlayer();
  auto& registry = engine().Service<AiTargetRegistry>();
  EXPECT_EQ(registry.Current(), p.GetComponent<AiTarget>());
  AiAgent& lion = MakeAgent({0, 0, 5});
  p.SetActive(false);
  // The registry follows SetActive at once, with no frame in between.
  EXPECT_EQ(registry.Current(), nullptr);
  Run(3);
  EXPECT_EQ(lion.state(), AiState::Wander);
  EXPECT_TRUE(hits.empty());
  // Made active again first, so that the registry has a target to lose; otherwise the check after
  // Destroy would pass without proving anything.
  p.SetActive(true);
  engine().Destroy(&p);
  Step();
  EXPECT_EQ(registry.Current(), nullptr) << "a destroyed player leaves the registry";
  Step(30);
  EXPECT_EQ(lion.state(), AiState::Wander);
}

}  // namespace
}  // namespace mf::testing

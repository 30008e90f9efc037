/*
 * Checks the plain functions that turn profile figures into fighting stats and a kind number into
 * a hunted animal's stats; no engine is needed. The profile tests go from a new player through a
 * run of upgrades to unusable input, and the last test compares the prey kinds with the new
 * player's speed.
 */
#include "platform/packages/animal_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mf {
namespace {

TEST(AnimalStatsTest, NewPlayerFigures) {
  const AnimalStats s = AnimalStatsFromProfile(5, 0.1f, 0.1f, 0.2f);
  EXPECT_FLOAT_EQ(s.attackDamage, 5);
  EXPECT_NEAR(s.defence, 0.0909f, 1e-3);
  EXPECT_NEAR(s.moveSpeed, 4.727f, 1e-3);
  EXPECT_NEAR(s.attackInterval, 1.05f, 1e-3);
}

// Forty upgrades of every attribute, as the attributes tab makes them: each one is felt
// (better by a visible margin for the first eight), and none runs away.
TEST(AnimalStatsTest, EveryUpgradeIsBetterAndStaysBounded) {
  float damage = 5, defence = 0.1f, move = 0.1f, attack = 0.2f;
  AnimalStats last = AnimalStatsFromProfile(damage, defence, move, attack);
  for (int level = 2; level <= 40; ++level) {
    damage += 2, defence += 0.2f, move += 0.25f, attack += 0.25f;
    const AnimalStats s = AnimalStatsFromProfile(damage, defence, move, attack);
    EXPECT_GT(s.attackDamage, last.attackDamage) << level;
    EXPECT_GT(s.defence, last.defence) << level;
    EXPECT_GT(s.moveSpeed, last.moveSpeed) << level;
    EXPECT_LT(s.attackInterval, last.attackInterval) << level;
    // Gains shrink as the figures near their limits, so a visible margin is asked of the early
    // levels only; later ones merely have to be better.
    if (level <= 8) {
      EXPECT_GT(s.moveSpeed / last.moveSpeed, 1.02f) << level;
      EXPECT_LT(s.attackInterval / last.attackInterval, 0.98f) << level;
      EXPECT_GT(s.defence - last.defence, 0.01f) << level;
    }
    EXPECT_LT(s.defence, 1);
    EXPECT_LT(s.moveSpeed, 12);
    EXPECT_GT(s.attackInterval, 0.3f);
    last = s;
  }
}

TEST(AnimalStatsTest, NonsenseFiguresGiveANewPlayersFloor) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // NaN, negative and zero all land on the same floor, which is slower in movement and attack than
  // a new player.
  for (float bad : {kNaN, -3.0f, 0.0f}) {
    const AnimalStats s = AnimalStatsFromProfile(bad, bad, bad, bad);
    EXPECT_EQ(s.attackDamage, 1);
    EXPECT_EQ(s.defence, 0);
    EXPECT_EQ(s.moveSpeed, 4);
    EXPECT_FLOAT_EQ(s.attackInterval, 1.2f);
  }
  // Infinity needs its own bound: infinity divided by infinity is NaN, which isfinite rejects as
  // well.
  const AnimalStats huge = AnimalStatsFromProfile(kInf, kInf, kInf, kInf);
  for (float v : {huge.attackDamage, huge.defence, huge.moveSpeed, huge.attackInterval}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  EXPECT_LT(huge.defence, 1);
}

// Prey sprints slower than a new player runs, and tires to well under what a chaser on one
// direction key at a time makes on the diagonal.
TEST(AnimalStatsTest, PreyKindsRunSlowerThanANewPlayer) {
  const float player = AnimalStatsFromProfile(5, 0.1f, 0.1f, 0.2f).moveSpeed;
  // Against a target on the diagonal, a chaser on one key at a time gets ahead at its speed
  // divided by the square root of 2, here about 3.34 m/s. Tired prey must stay under 0.6 of that,
  // about 2 m/s.
  const float diagonal = player / std::sqrt(2.0f);
  int prey = 0;
  for (int kind = 0; kind < kHuntedKindCount; ++kind) {
    const HuntedKindStats k = HuntedKindStatsFor(kind);
    EXPECT_GT(k.fullHealth, 0) << kind;
    if (k.prey) {
      ++prey;
      EXPECT_LT(k.runSpeed, player) << kind;
      EXPECT_LT(k.tiredSpeed, 0.6f * diagonal) << kind;
      EXPECT_GT(k.sprintSeconds, 0) << kind;
      EXPECT_EQ(k.attackDamage, 0) << kind;
    } else {
      EXPECT_GT(k.attackDamage, 0) << kind;
    }
  }
  // Exactly three are prey and the next line names three, so a change to any other kind's prey
  // flag fails here.
  EXPECT_EQ(prey, 3);
  EXPECT_TRUE(HuntedKindStatsFor(6).prey && HuntedKindStatsFor(10).prey && HuntedKindStatsFor(11).prey);
  // Numbers just outside the table on either side get the default stats.
  EXPECT_EQ(HuntedKindStatsFor(-1).fullHealth, HuntedKindStats{}.fullHealth);
  EXPECT_EQ(HuntedKindStatsFor(12).fullHealth, HuntedKindStats{}.fullHealth);
}

}  // namespace
}  // namespace mf

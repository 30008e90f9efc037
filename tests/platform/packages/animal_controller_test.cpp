/*
 * Moves the player's animal by held keys or by touch input and has it swing at agents placed
 * around it, then reads position, heading, health and the agent that Attack returns. Heading 0
 * faces +z and 90 faces +x. Swings share one cool-down, so tests that swing again let the interval
 * run out first, except where the cool-down itself is checked.
 */
#include <cmath>
#include <vector>

#include "packages_fixture.h"

namespace mf::testing {
namespace {

class AnimalControllerTest : public PackagesTest {
 protected:
  // player has to be initialised before controller, which is looked up on it. The order of the two
  // declarations below decides this, not the order in this list.
  AnimalControllerTest() : player(MakePlayer()), controller(*player.GetComponent<AnimalController>()) {}

  // The extra frame after the release lets the controller see the key up before the caller reads
  // the position or holds another key.
  void Hold(const char* key, double seconds) {
    engine().input().SetKeyHeld(key, true);
    Run(seconds);
    engine().input().SetKeyHeld(key, false);
    Step();
  }
  Vector3 at() const { return player.transform().position(); }

  GameObject& player;
  AnimalController& controller;
};

TEST_F(AnimalControllerTest, KeysMoveAtTheSpeedAndTurnTheAnimalToItsMovement) {
  controller.moveSpeed = 6;
  Hold("W", 1);
  EXPECT_NEAR(at().z, 6, 0.15);
  EXPECT_NEAR(at().x, 0, 1e-4);
  EXPECT_NEAR(player.transform().heading(), 0, 0.01);
  Hold("D", 1);
  EXPECT_NEAR(at().x, 6, 0.15);
  EXPECT_NEAR(player.transform().heading(), 90, 0.01);
  // Diagonals are not faster.
  engine().input().SetKeyHeld("S", true);
  engine().input().SetKeyHeld("A", true);
  const Vector3 from = at();
  Run(1);
  // Without scaling the two keys to length 1, the animal would cover about 8.5 m here instead of
  // 6.
  EXPECT_NEAR(Distance(from, at()), 6, 0.15);
  EXPECT_NEAR(player.transform().heading(), 225, 0.01);
}

TEST_F(AnimalControllerTest, TurnsAtItsTurnSpeedRatherThanAtOnce) {
  controller.turnSpeed = 360;
  engine().input().SetKeyHeld("S", true);
  Step(15);  // a quarter second: 90 of the 180 degrees
  const float h = player.transform().heading();
  // A half turn is equally short both ways, so 90 and 270 are both right. One frame turns 6
  // degrees, and the tolerance of 7 allows for one frame more or less.
  EXPECT_TRUE(std::fabs(h - 90) < 7 || std::fabs(h - 270) < 7) << h;
  // Twenty frames could turn 120 degrees with only 90 left, so the turn has to stop at 180 without
  // overshooting.
  Step(20);
  EXPECT_NEAR(player.transform().heading(), 180, 0.01);
}

TEST_F(AnimalControllerTest, TouchInputMovesWhenNoKeyIsHeldAndAHitStaggers) {
  controller.moveSpeed = 5;
  controller.SetMoveInput({3, 0});  // longer than 1: cut to 1
  Run(1);
  EXPECT_NEAR(at().x, 5, 0.15);
  controller.Damage(10);
  EXPECT_TRUE(controller.staggered());
  const Vector3 hit = at();
  Step(10);
  EXPECT_EQ(at(), hit) << "staggered, it stands";
  // The touch input is not set again: the one from before the hit still holds and moves the animal
  // on when the stagger ends.
  Run(0.5);
  EXPECT_FALSE(controller.staggered());
  EXPECT_GT(at().x, hit.x);
  // If the NaN reached the position, the comparison below would fail, since NaN is unequal even to
  // itself.
  controller.SetMoveInput({std::nanf(""), 1});
  const Vector3 still = at();
  Step(10);
  EXPECT_EQ(at(), still) << "a NaN direction stops";
}

TEST_F(AnimalControllerTest, AttackHitsTheNearestLivingAgentInReachInFrontAndLungesAtOneAStepBeyond) {
  controller.attackReach = 2.5f;
  controller.attackDamage = 7;
  // The angle limit lies between the 31 degrees that hit and the 63 that miss. A lunge at 3.5 m
  // lands at 3.5 - 2.5 / 2 = 2.25. The last target is behind the player but only 0.36 m away,
  // where direction no longer counts.
  struct Case {
    Vector3 at;
    bool hit;
    float landsAtZ;  // where the player stands after the swing
  } cases[] = {
      {{0, 0, 2}, true, 0},        // straight ahead
      {{1.2f, 0, 2}, true, 0},     // ahead, 31 degrees off
      {{2, 0, 1}, false, 0},       // 63 degrees off: beside it
      {{0, 0, -2}, false, 0},      // behind
      {{0, 0, 3.5f}, true, 2.25f},  // a step out of reach: lunged at, half the reach short of it
      {{0, 0, 4.2f}, false, 0},    // beyond a lunge
      {{0.3f, 0, -0.2f}, true, 0},  // standing on it
  };
  for (const Case& c : cases) {
    // A lunge moves the player, so each case starts from the origin again.
    player.transform().SetPosition({});
    AiAgent& a = MakeAgent(c.at);
    a.attackDamage = a.walkSpeed = a.runSpeed = 0;  // a standing target
    Run(controller.attackInterval);
    AiAgent* hit = controller.Attack();
    EXPECT_EQ(hit, c.hit ? &a : nullptr) << c.at.x << "," << c.at.z;
    EXPECT_EQ(a.health(), c.hit ? a.fullHealth - 7 : a.fullHealth);
    EXPECT_NEAR(at().z, c.landsAtZ, 1e-4) << c.at.x << "," << c.at.z;
    // A target left standing could be the nearest one in a later case.
    engine().Destroy(&a.gameObject());
    Step();
  }
}

TEST_F(AnimalControllerTest, AttackSkipsTheDeadAndCoolsDown) {
  controller.attackInterval = 1;
  AiAgent& near = MakeAgent({0, 0, 1});
  AiAgent& far = MakeAgent({0, 0, 2});
  for (AiAgent* a : {&near, &far}) a->attackDamage = a->walkSpeed = a->runSpeed = 0;
  near.Die();
  Step();
  EXPECT_EQ(controller.Attack(), &far);
  EXPECT_EQ(controller.Attack(), nullptr) << "once per interval";
  Run(0.9);
  EXPECT_EQ(controller.Attack(), nullptr);
  // 1.05 s after the swing that landed. The refused attempt at 0.9 s must not have restarted the
  // cool-down, or Space would do nothing.
  Run(0.15);
  engine().input().PressForOneFrame("Space");
  const float before = far.health();
  Step();
  EXPECT_EQ(far.health(), before - controller.attackDamage) << "Space swings";
}

// A bonus waits through swings at nothing, raises the next hit that lands, and is spent.
TEST_F(AnimalControllerTest, ABonusRaisesTheNextHitThatLandsOnly) {
  controller.attackInterval = 0.5f;
  controller.attackDamage = 6;
  std::vector<float> landed;
  controller.onHit.Add([&](float damage) { landed.push_back(damage); });
  controller.AddNextHitBonus(20);
  controller.AddNextHitBonus(30);
  controller.AddNextHitBonus(-10);
  EXPECT_EQ(controller.nextHitBonus(), 50) << "bonuses add up; a negative one adds nothing";
  EXPECT_EQ(controller.Attack(), nullptr);
  EXPECT_EQ(controller.nextHitBonus(), 50) << "a swing at nothing keeps it";
  AiAgent& zebra = MakeAgent({0, 0, 1});
  zebra.walkSpeed = zebra.runSpeed = 0;
  zebra.fullHealth = 100;
  Run(0.6);
  ASSERT_EQ(controller.Attack(), &zebra);
  // The bonus is a percentage of the damage: 6 raised by 50% is 9.
  EXPECT_FLOAT_EQ(zebra.health(), 100 - 9);
  EXPECT_EQ(controller.nextHitBonus(), 0);
  Run(0.6);
  ASSERT_EQ(controller.Attack(), &zebra);
  EXPECT_FLOAT_EQ(zebra.health(), 100 - 9 - 6) << "the hit after is a plain one";
  EXPECT_EQ(landed, (std::vector<float>{9, 6}));
}

}  // namespace
}  // namespace mf::testing

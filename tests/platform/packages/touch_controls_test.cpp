/*
 * Clicks the on-screen buttons and checks what they do to the player: the attack button costs a
 * nearby agent the controller's attack damage, and a direction button moves the player for half a
 * second. The fixture builds a canvas that holds the controls, and the tests find the buttons by
 * object name.
 */
#include "platform/packages/touch_controls.h"

#include "packages_fixture.h"
#include "platform/engine/button.h"

namespace mf::testing {
namespace {

class TouchControlsTest : public PackagesTest {
 protected:
  TouchControlsTest() {
    engine().Build([&] {
      GameObject& canvas = engine().CreateGameObject("MObileCanvas");
      auto& controls = canvas.AddComponent<TouchControls>();
      auto button = [&](const char* name) {
        return &engine().CreateGameObject(name, &canvas).AddComponent<Button>();
      };
      controls.btnAttack = button("btnAttack");
      controls.btnUp = button("btnUp");
      controls.btnRight = button("btnRight");
      controls.moveSeconds = 0.5f;
      touch = &controls;
    });
  }
  Button& button(const char* name) { return *engine().Find(name)->GetComponent<Button>(); }

  TouchControls* touch = nullptr;
  // Member initialisers run in declaration order and before the constructor body, so the player
  // exists in time for the controller reference below and before Build assembles the canvas.
  GameObject& player = MakePlayer();
  AnimalController& controller = *player.GetComponent<AnimalController>();
};

TEST_F(TouchControlsTest, AttackButtonSwingsThePlayer) {
  AiAgent& a = MakeAgent({0, 0, 1.5f});
  a.attackDamage = 0;
  Step();
  ASSERT_TRUE(button("btnAttack").Click());
  EXPECT_EQ(a.health(), a.fullHealth - controller.attackDamage);
}

TEST_F(TouchControlsTest, DirectionButtonMovesForAShortTimeAndHidingStopsIt) {
  controller.moveSpeed = 4;
  button("btnRight").Click();
  Run(1);
  EXPECT_NEAR(player.transform().position().x, 2, 0.1) << "half a second at 4 m/s";
  EXPECT_EQ(controller.moveInput(), Vector2{});
  button("btnUp").Click();
  Step(6);
  touch->gameObject().SetActive(false);
  const Vector3 at = player.transform().position();
  Run(1);
  EXPECT_EQ(player.transform().position(), at);
}

}  // namespace
}  // namespace mf::testing

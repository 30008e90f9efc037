#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"

namespace mf {

class AnimalController;
class Button;

// The on-screen controls shown while a mission is played. A click on `btnAttack` is the
// player's AnimalController::Attack(); a click on a direction button moves the player that
// way (btnUp +z, btnDown -z, btnLeft -x, btnRight +x) for `moveSeconds` of game time, and
// a later direction click replaces the earlier one. The buttons are wired when the
// component wakes; hiding the controls stops a move under way.
class TouchControls : public Component {
 public:
  Ref<Button> btnAttack, btnUp, btnDown, btnLeft, btnRight;
  float moveSeconds = 0.5f;

  // The player's controller: the first active one in the loaded scenes, or nullptr.
  AnimalController* player() const;

  // What the buttons call.
  void OnAttackClick();
  void OnDirectionClick(Vector2 direction);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Wire(const Ref<Button>& button, Vector2 direction, bool attack);
  void StopMove();

  struct Wired {
    Ref<Button> button;
    Connection connection;
  };
  std::vector<Wired> wired_;
  Ref<AnimalController> moving_;
  float moveLeft_ = 0;
};

}  // namespace mf

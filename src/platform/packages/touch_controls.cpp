/*
 * Turns button clicks into calls on the player's controller. A direction click sets a move input
 * and starts a countdown that Update runs down in game time; when it ends, or the component is
 * disabled, the input goes back to zero. Awake adds the click handlers and OnDestroy takes them
 * off again.
 */
#include "platform/packages/touch_controls.h"

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/packages/animal_controller.h"

namespace mf {

AnimalController* TouchControls::player() const {
  return engine().FindObjectOfType<AnimalController>();
}

void TouchControls::Wire(const Ref<Button>& button, Vector2 direction, bool attack) {
  if (!button) return;
  // The handler holds a Ref and tests it on each click, so a click that comes after this component
  // is gone does nothing.
  Ref<TouchControls> self(this);
  const Connection c = button->onClick.Add([self, direction, attack] {
    if (!self) return;
    if (attack) {
      self->OnAttackClick();
    } else {
      self->OnDirectionClick(direction);
    }
  });
  wired_.push_back({button, c});
}

void TouchControls::Awake() {
  Wire(btnAttack, {}, true);
  Wire(btnUp, {0, 1}, false);
  Wire(btnDown, {0, -1}, false);
  Wire(btnLeft, {-1, 0}, false);
  Wire(btnRight, {1, 0}, false);
}

void TouchControls::OnDestroy() {
  for (Wired& w : wired_) {
    if (w.button) w.button->onClick.Remove(w.connection);
  }
  wired_.clear();
}

void TouchControls::OnAttackClick() {
  if (AnimalController* c = player()) c->Attack();
}

void TouchControls::OnDirectionClick(Vector2 direction) {
  AnimalController* c = player();
  if (!c) return;
  // The lookup may find another controller than the one under way, which would otherwise keep its
  // input, as the countdown follows only one.
  if (moving_ && moving_.get() != c) moving_->SetMoveInput({});
  c->SetMoveInput(direction);
  moving_ = c;
  moveLeft_ = moveSeconds;
}

void TouchControls::StopMove() {
  if (moving_) moving_->SetMoveInput({});
  moving_.reset();
  moveLeft_ = 0;
}

void TouchControls::OnDisable() { StopMove(); }

void TouchControls::Update() {
  if (!moving_) return;
  moveLeft_ -= engine().time().deltaTime();
  if (moveLeft_ <= 0) StopMove();
}

}  // namespace mf

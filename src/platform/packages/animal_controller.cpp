/*
 * Turns held keys, or failing those the stored touch direction, into movement and gradual turning,
 * and resolves swings against agents found by a spatial query. Update handles Space first, then
 * the stagger, then movement. Swings from Space and from direct Attack() calls share one
 * cool-down, and a pending bonus waits until a swing finds a victim.
 */
#include "platform/packages/animal_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/packages/ai_agent.h"

namespace mf {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The signed turn from `from` to `to`, degrees in (-180, 180].
float TurnBetween(float from, float to) {
  // fmod keeps the sign of its dividend, so d lies within (-360, 360) and one correction is
  // enough: 350 to 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

void AnimalController::Apply(const AnimalStats& stats) {
  moveSpeed = stats.moveSpeed;
  attackDamage = stats.attackDamage;
  attackInterval = stats.attackInterval;
}

void AnimalController::SetMoveInput(Vector2 direction) {
  // A NaN would fail the length test below and be stored as the held direction.
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) direction = {};
  touchInput_ = direction.SqrLength() > 1 ? direction.Normalized() : direction;
}

Vector2 AnimalController::KeyInput() const {
  const Input& in = engine().input();
  Vector2 v{};
  if (in.GetKey("W")) v.y += 1;
  if (in.GetKey("S")) v.y -= 1;
  if (in.GetKey("D")) v.x += 1;
  if (in.GetKey("A")) v.x -= 1;
  return v.Normalized();
}

bool AnimalController::ready() const {
  return !swung_ || engine().time().time() - lastSwing_ >= attackInterval;
}

AiAgent* AnimalController::Attack() {
  if (!ready()) return nullptr;
  swung_ = true;
  lastSwing_ = engine().time().time();
  onSwing.Invoke();
  Transform& t = gameObject().transform();
  const Vector3 here = t.position();
  const Vector3 ahead = t.forward();
  const float arcCos = std::cos(kAttackArcDegrees / kRadToDeg);
  AiAgent* victim = engine().spatial().Nearest<AiAgent>(here, attackReach + kLungeMetres, [&](AiAgent& a) {
    if (a.dead() || !a.isActiveAndEnabled()) return false;
    Vector3 to = a.gameObject().transform().position() - here;
    to.y = 0;
    const float d = to.Length();
    // Returning here also keeps a d of 0 out of the division below.
    if (d < 0.5f) return true;  // standing on it: no way to miss
    return (to.x * ahead.x + to.z * ahead.z) / d >= arcCos;
  });
  if (!victim) return nullptr;
  Vector3 to = victim->gameObject().transform().position() - here;
  to.y = 0;
  if (const float d = to.Length(); d > attackReach) {
    // Out of reach but close ahead: the animal lunges, landing half its reach from it.
    t.SetPosition(here + to * ((d - attackReach / 2) / d));
  }
  const float damage = BoostedDamage(attackDamage, nextHitBonus_);
  // Cleared before TakeDamage and onHit run their listeners, so a bonus added from one of them is
  // kept for the following hit.
  nextHitBonus_ = 0;
  victim->TakeDamage(damage);
  onHit.Invoke(damage);
  return victim;
}

void AnimalController::AddNextHitBonus(float percent) {
  if (percent > 0) nextHitBonus_ = std::min(nextHitBonus_ + percent, 1e6f);
}

void AnimalController::Damage(int amount) {
  if (amount > 0) staggerLeft_ = kStaggerSeconds;
}

void AnimalController::Update() {
  const float dt = engine().time().deltaTime();
  // Read ahead of the stagger check, so a staggered animal can still strike; only its movement is
  // held.
  if (engine().input().GetKeyDown("Space")) Attack();
  if (staggerLeft_ > 0) {
    staggerLeft_ -= dt;
    return;
  }
  Vector2 input = KeyInput();
  if (input.SqrLength() == 0) input = touchInput_;
  if (input.SqrLength() == 0 || dt <= 0) return;
  Transform& t = gameObject().transform();
  const float want = std::atan2(input.x, input.y) * kRadToDeg;
  const float turn = TurnBetween(t.heading(), want);
  const float step = turnSpeed * dt;
  // The last step sets `want` itself so the heading cannot overshoot: at 720 degrees a second and
  // a dt of 0.02, a turn of up to 14.4 degrees ends at once.
  t.SetHeading(std::fabs(turn) <= step ? want : t.heading() + std::copysign(step, turn));
  t.SetPosition(bounds.Clamp(t.position() + Vector3{input.x, 0, input.y} * (moveSpeed * dt)));
}

}  // namespace mf

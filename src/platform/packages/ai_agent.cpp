#include "platform/packages/ai_agent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/ai_target_registry.h"

namespace mf {

namespace {

// Seconds a hurt animal keeps noticing the player wherever it is.
constexpr float kAlertSeconds = 6;
// How far beyond its sight a chasing or fleeing animal keeps at it.
constexpr float kGiveUpFactor = 1.5f;

float HeadingOf(Vector3 direction) {
  return std::atan2(direction.x, direction.z) * (180.0f / std::numbers::pi_v<float>);
}

}  // namespace

void AiAgent::Apply(const HuntedKindStats& stats) {
  kind = stats.kind;
  fullHealth = stats.fullHealth;
  prey = stats.prey;
  attackDamage = stats.attackDamage;
  attackInterval = stats.attackInterval;
  reach = stats.reach;
  walkSpeed = stats.walkSpeed;
  runSpeed = stats.runSpeed;
  sprintSeconds = stats.sprintSeconds;
  tiredSpeed = stats.tiredSpeed;
}

void AiAgent::Awake() { targets_ = &engine().Service<AiTargetRegistry>(); }

void AiAgent::TakeDamage(float amount) {
  if (dead() || !(amount > 0)) return;
  const float left = health() - amount;
  alertTimer_ = kAlertSeconds;
  flinch_ = kFlinchSeconds;
  if (left <= 0) {
    Die();
    return;
  }
  health_ = left;
  damaged_ = true;
  onHealthChanged.Invoke(health_);
}

void AiAgent::Die() {
  if (dead()) return;
  const bool changed = health() != 0;
  health_ = 0;
  damaged_ = true;
  state_ = AiState::Dead;
  legSpeed_ = 0;
  if (changed) onHealthChanged.Invoke(0);
  onDeath.Invoke();
}

void AiAgent::Update() {
  if (dead()) return;
  const float dt = engine().time().deltaTime();
  if (dt <= 0) return;
  if (!targets_) targets_ = &engine().Service<AiTargetRegistry>();
  Think(targets_->Current(), gameObject().transform().position(), dt);
}

void AiAgent::Think(AiTarget* target, Vector3 here, float dt) {
  if (stamina_ < 0) stamina_ = sprintSeconds;
  if (cooldown_ > 0) cooldown_ -= dt;
  if (alertTimer_ > 0) alertTimer_ -= dt;
  if (flinch_ > 0) {
    // Hit: it stands a moment (and gets its breath back) before it runs on; its attack
    // cool-down runs on meanwhile, so a fight in reach is the same.
    flinch_ -= dt;
    if (target && prey) {
      state_ = AiState::Flee;
      Rest(dt);
      return;
    }
  }
  if (!target) {
    state_ = AiState::Wander;
    Rest(dt);
    Wander(here, dt);
    return;
  }
  const Vector3 there = target->gameObject().transform().position();
  Vector3 to{there.x - here.x, 0, there.z - here.z};
  const float d2 = to.x * to.x + to.z * to.z;
  const bool engaged = state_ != AiState::Wander;
  const float keep = engaged || alertTimer_ > 0 ? sightRadius * kGiveUpFactor : sightRadius;
  const bool noticed = d2 <= sightRadius * sightRadius || (d2 <= keep * keep && (engaged || alertTimer_ > 0));
  if (!noticed) {
    if (engaged) legTimer_ = 0;  // pick a fresh leg rather than carry on the chase
    state_ = AiState::Wander;
    Rest(dt);
    Wander(here, dt);
    return;
  }
  const float d = std::sqrt(d2);
  const Vector3 toward = d > 0 ? to / d : gameObject().transform().forward();
  if (prey) {
    state_ = AiState::Flee;
    Move(here, -toward, RunSpeed(dt), dt);
    return;
  }
  if (d > reach) {
    state_ = AiState::Chase;
    // Stop at the edge of reach rather than run into the player.
    Move(here, toward, std::min(RunSpeed(dt), (d - reach * 0.9f) / dt), dt);
    return;
  }
  state_ = AiState::Attack;
  Rest(dt);
  if (d > 0) Face(HeadingOf(toward));
  if (cooldown_ <= 0) {
    cooldown_ = attackInterval;
    // The hit may end the visit or destroy things; nothing below reads the target again.
    target->ReceiveAttack(attackDamage, this);
  }
}

float AiAgent::RunSpeed(float dt) {
  if (winded_) {
    stamina_ = std::min(sprintSeconds, stamina_ + kWindedRecovery * dt);
    if (stamina_ >= kSecondWind * sprintSeconds) winded_ = false;
    return std::min(tiredSpeed, runSpeed);
  }
  stamina_ -= dt;
  if (stamina_ <= 0) {
    stamina_ = 0;
    winded_ = true;
  }
  return runSpeed;
}

void AiAgent::Rest(float dt) {
  stamina_ = std::min(sprintSeconds, stamina_ + dt);
  if (stamina_ >= kSecondWind * sprintSeconds) winded_ = false;
}

void AiAgent::NewLeg() {
  Random& random = engine().random();
  if (random.Value() < 0.3f) {
    legSpeed_ = 0;
    legTimer_ = random.Range(1.0f, 3.0f);
  } else {
    const float angle = random.Range(0.0f, 360.0f) * (std::numbers::pi_v<float> / 180.0f);
    legDirection_ = {std::sin(angle), 0, std::cos(angle)};
    legSpeed_ = walkSpeed;
    legTimer_ = random.Range(2.0f, 5.0f);
  }
}

void AiAgent::Wander(Vector3 here, float dt) {
  legTimer_ -= dt;
  if (legTimer_ <= 0) NewLeg();
  if (legSpeed_ > 0) Move(here, legDirection_, legSpeed_, dt);
}

void AiAgent::Move(Vector3 here, Vector3 direction, float speed, float dt) {
  if (speed <= 0) return;
  // A wander leg keeps its direction: its heading is worked out once, not every frame.
  if (!(faced_ && direction == facedAlong_)) {
    Face(HeadingOf(direction));
    facedAlong_ = direction;
  }
  gameObject().transform().SetPosition(bounds.Clamp(here + direction * (speed * dt)));
}

void AiAgent::Face(float heading) {
  facedAlong_ = {};
  // Turning costs a rotation and a re-filing; most frames keep the heading.
  if (faced_ && std::fabs(heading - facing_) < 0.01f) return;
  gameObject().transform().SetHeading(heading);
  facing_ = heading;
  faced_ = true;
}

}  // namespace mf

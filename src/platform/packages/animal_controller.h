#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math_types.h"
#include "platform/packages/animal_stats.h"
#include "platform/packages/ground_bounds.h"

namespace mf {

class AiAgent;

// Drives the player's animal. Each Update moves it over the ground from the held direction
// keys (W +z, S -z, A -x, D +x; diagonals are not faster), or else from the direction the
// touch controls set, at `moveSpeed`, turning it towards its movement at `turnSpeed`.
// Space (or Attack() from the touch controls) strikes the nearest living AiAgent within
// `attackReach` in front of it. A hit taken staggers it briefly. A bonus added with
// AddNextHitBonus() raises the damage of the next swing that lands (BoostedDamage).
class AnimalController : public Component {
 public:
  // Seconds a hit keeps the animal from moving.
  static constexpr float kStaggerSeconds = 0.25f;
  // Half the angle of the arc in front of the animal that an attack reaches, degrees.
  static constexpr float kAttackArcDegrees = 60;
  // How far beyond `attackReach` a swing lunges at an animal ahead: a fleeing prey a step
  // out of reach is still caught by a hunter who keeps after it.
  static constexpr float kLungeMetres = 1.5f;

  float moveSpeed = 4.7f;      // metres a second
  float attackDamage = 5;      // health points per hit
  float attackInterval = 1.05f;  // seconds of game time between swings
  float attackReach = 2.5f;    // metres, centre to centre over the ground
  float turnSpeed = 720;       // degrees a second
  GroundBounds bounds;         // the map's ground: the animal never walks off it

  // Copies the player's figures (AnimalStatsFromProfile) into the settings above; the
  // defence belongs to the AiTarget.
  void Apply(const AnimalStats& stats);

  // The direction the touch controls hold: x towards +x, y towards +z; longer than 1 is
  // cut to 1, zero (or NaN) stops. Held until set again; keys held take precedence.
  void SetMoveInput(Vector2 direction);
  Vector2 moveInput() const { return touchInput_; }

  // Swings, unless the last swing was under `attackInterval` ago: the nearest living agent
  // within reach and in front (within kAttackArcDegrees of the heading; one standing on the
  // animal counts) takes `attackDamage`. One in front beyond reach by up to kLungeMetres is
  // lunged at: the animal lands half its reach from it and hits. Returns the agent hit, or
  // nullptr (cooling down, or a swing at nothing, which still starts the cool-down).
  AiAgent* Attack();
  // Whether a swing is possible now.
  bool ready() const;

  // Adds `percent` to the damage of the next swing that lands (several add up); a swing at
  // nothing keeps it. Amounts not above 0 (or NaN) add nothing.
  void AddNextHitBonus(float percent);
  // The bonus, in percent, the next hit will carry.
  float nextHitBonus() const { return nextHitBonus_; }

  // The controller's own reaction to a hit taken (PlayerHealthSystem::DamagePlayer calls
  // it): a stagger of kStaggerSeconds. Amounts not above 0 do nothing.
  void Damage(int amount);
  bool staggered() const { return staggerLeft_ > 0; }

  // Fired with every swing, hit or miss (sounds, animations).
  Event<> onSwing;
  // Fired with the damage of every swing that lands, after the agent took it; the bonus
  // is spent by then.
  Event<float> onHit;

  void Update() override;

 private:
  Vector2 KeyInput() const;

  Vector2 touchInput_{};
  double lastSwing_ = 0;
  bool swung_ = false;
  float staggerLeft_ = 0;
  float nextHitBonus_ = 0;
};

}  // namespace mf

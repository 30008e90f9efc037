#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math_types.h"
#include "platform/packages/animal_stats.h"
#include "platform/packages/ground_bounds.h"

namespace mf {

class AiTarget;
class AiTargetRegistry;

// What a hunted animal is doing.
enum class AiState {
  Wander,  // strolling or resting, the player out of sight
  Flee,    // prey running from the player
  Chase,   // running at the player
  Attack,  // within reach, striking on the cool-down
  Dead,
};

// The AI of one hunted animal. It wanders (random legs and rests from the engine's seeded
// Random), notices the player's AiTarget within `sightRadius` (or when hurt), and then
// prey kinds flee while the others chase and, within `reach`, attack on a cool-down
// through AiTarget::ReceiveAttack. Once the player is beyond 1.5 x `sightRadius` it goes
// back to wandering. Running spends stamina and a spent animal runs winded (see
// HuntedKindStats for the rule and its reasons). Health starts at `fullHealth`; at 0 the agent stops for good and
// onDeath fires, exactly once.
class AiAgent : public Component {
 public:
  int kind = -1;               // the hunted kind's index (HuntedKindStats), -1 for none
  float fullHealth = 60;
  bool prey = false;           // flees instead of fighting
  float sightRadius = 12;      // metres
  float reach = 1.8f;          // metres, centre to centre over the ground
  float attackDamage = 8;      // raw damage of one attack
  float attackInterval = 1.5f; // seconds of game time between attacks
  float walkSpeed = 1.5f;      // metres a second, wandering
  float runSpeed = 4;          // metres a second, chasing or fleeing
  float sprintSeconds = 8;     // seconds of running at runSpeed when rested
  float tiredSpeed = 2.5f;     // metres a second, running winded
  GroundBounds bounds;         // the map's ground: it never walks off it

  // Copies a kind's figures into the settings above.
  void Apply(const HuntedKindStats& kind);

  // Current health: `fullHealth` until the first damage, never below 0.
  float health() const { return damaged_ ? health_ : fullHealth; }
  bool dead() const { return state_ == AiState::Dead; }
  AiState state() const { return state_; }
  // Seconds of sprint left (sprintSeconds when rested), and whether the animal is winded:
  // its sprint spent, running at tiredSpeed until kSecondWind of it is back.
  float stamina() const { return stamina_ < 0 ? sprintSeconds : stamina_; }
  bool winded() const { return winded_; }

  // Lowers health by `amount`; at 0 the agent dies (Die()). A dead agent takes no damage,
  // and an amount that is not above 0 (or NaN) changes nothing. Being hurt makes the agent
  // notice the player for a while even beyond its sight.
  void TakeDamage(float amount);
  // Health 0, the agent stops and onDeath fires. Does nothing on a dead agent.
  void Die();

  void Awake() override;
  void Update() override;

 private:
  void Think(AiTarget* target, Vector3 here, float dt);
  void Wander(Vector3 here, float dt);
  void Move(Vector3 here, Vector3 direction, float speed, float dt);
  // The speed of a run this frame (runSpeed, or tiredSpeed when winded), spending or
  // regaining the stamina it costs.
  float RunSpeed(float dt);
  void Rest(float dt);
  void NewLeg();
  void Face(float heading);

  AiState state_ = AiState::Wander;
  float health_ = 0;
  bool damaged_ = false;
  AiTargetRegistry* targets_ = nullptr;
  float legTimer_ = 0;     // seconds left on the current wander leg or rest
  float legSpeed_ = 0;     // 0 while resting
  Vector3 legDirection_{};
  float cooldown_ = 0;     // seconds until the next attack may land
  float alertTimer_ = 0;   // seconds left of noticing the player after being hurt
  float flinch_ = 0;       // seconds a hit prey stands before it runs on
  float stamina_ = -1;     // below 0 until the first frame: then the full sprint
  bool winded_ = false;
  float facing_ = 0;       // the heading last set
  Vector3 facedAlong_{};   // the direction of the move that set it (zero: set otherwise)
  bool faced_ = false;

 public:
  // The events come last: a frame reads the settings and the state above, not these, and
  // a herd's agents so fill a cache line fewer each.

  // Fired once, when the agent dies (bound to the kill bookkeeping by the template).
  Event<> onDeath;
  // Fired with the new health at every change of it (TakeDamage, Die), before onDeath when
  // the change kills: what a health bar follows instead of asking every frame.
  Event<float> onHealthChanged;
};

}  // namespace mf

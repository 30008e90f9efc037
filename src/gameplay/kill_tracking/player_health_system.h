#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace mf {

// The health of the player's animal. The AI package's hits arrive through DamagePlayer();
// the HUD's health display follows every hit, and health running out fails the visit.
class PlayerHealthSystem : public Component {
 public:
  std::int32_t CurrentHealth = 100;  // health left; the profile's maxHealth from the first frame
  Event<> DamageEvent;               // called on every hit
  Event<> DeathEvent;                // called when health runs out
  std::int32_t StartingHealth = 0;   // full health: the profile's maxHealth

  // CurrentHealth = StartingHealth = the profile's maxHealth.
  void Start() override;
  // Takes `DamageAmount` off the health as it comes (no reduction here), shows it on the
  // HUD, calls DamageEvent and hands the same damage to the animal controller on this object
  // for its own reaction. At 0 or below: health 0, the HUD shows 0, then PlayerDeath().
  // Hits after death run the same way again; the visit fails only once.
  void DamagePlayer(std::int32_t DamageAmount);
  // Calls DeathEvent, then GamePlay::MissionFailed().
  void PlayerDeath();

 private:
  // The HUD's health display: `val` of StartingHealth.
  void ShowHealth(std::int32_t val);
  // The animal controller's own damage reaction, when the object carries one.
  void ForwardToController(std::int32_t amount);
};

}  // namespace mf

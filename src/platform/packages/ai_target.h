#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace mf {

class AiAgent;

// What hunted animals attack: sits on the player's animal. Agents find it through the
// engine's AiTargetRegistry while it is active.
class AiTarget : public Component {
 public:
  // Share of every raw hit taken away, 0..1 (AnimalStatsFromProfile's `defence`).
  float defence = 0;
  // Fired with the whole damage of each hit, after the defence; the player's template binds
  // PlayerHealthSystem::DamagePlayer to it.
  Event<int> onHit;

  // Lowers `raw` by the defence and fires onHit with the rounded amount, at least 1. A raw
  // amount that is not above 0 (or NaN) is no hit: nothing fires. `from`, the agent whose
  // attack it is, is remembered first (lastAttacker) when the hit lands.
  void ReceiveAttack(float raw, AiAgent* from = nullptr);
  // The agent whose attack landed last (empty before the first, or when it was nobody's or
  // its animal is gone): what brought the player down, once health runs out.
  AiAgent* lastAttacker() const { return lastAttacker_.get(); }
  // The whole amount ReceiveAttack would pass on for `raw`, or 0 for no hit.
  int DamageFor(float raw) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<AiAgent> lastAttacker_;
};

}  // namespace mf

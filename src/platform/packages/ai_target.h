#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace mf {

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
  // amount that is not above 0 (or NaN) is no hit: nothing fires.
  void ReceiveAttack(float raw);
  // The whole amount ReceiveAttack would pass on for `raw`, or 0 for no hit.
  int DamageFor(float raw) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mf

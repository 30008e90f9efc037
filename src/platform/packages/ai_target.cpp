/*
 * Turns an agent's raw attack into whole damage for onHit's listeners, and keeps the registry in
 * step with the component being enabled.
 */
#include "platform/packages/ai_target.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target_registry.h"

namespace mf {

int AiTarget::DamageFor(float raw) const {
  if (!(raw > 0)) return 0;
  const float share = std::isnan(defence) ? 0.0f : std::clamp(defence, 0.0f, 1.0f);
  const double lowered = std::round(static_cast<double>(raw) * (1.0 - share));
  const double cap = std::numeric_limits<int>::max();
  // Clamped before the cast because converting a double beyond int's range is undefined; a raw 8
  // gives 6 at defence 0.25 and still 1 at defence 1.
  return static_cast<int>(std::clamp(lowered, 1.0, cap));
}

void AiTarget::ReceiveAttack(float raw, AiAgent* from) {
  const int amount = DamageFor(raw);
  if (amount <= 0) return;
  lastAttacker_ = from;
  onHit.Invoke(amount);
}

void AiTarget::OnEnable() { engine().Service<AiTargetRegistry>().Add(*this); }

void AiTarget::OnDisable() { engine().Service<AiTargetRegistry>().Remove(*this); }

}  // namespace mf

#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace mf {

class AiAgent;
class Slider;

// The health bar over a hunted animal: follows the health of the AI agent on its own object
// or its nearest ancestor. It listens to the agent's onHealthChanged rather than asking every
// frame, so a herd of thousands costs nothing per frame for its bars.
class AiHealthSystem : public Component {
 public:
  Ref<Slider> HealthBAr;  // the bar

  // Finds the agent; the bar's maximum = the agent's health then, and so is its value.
  void Start() override;
  // While active and enabled, the bar's value = the agent's health at every change of it
  // (SetValue, so the bar's own onValueChanged fires); enabling it again catches up.
  void OnEnable() override;

 private:
  void Follow(float health);

  Ref<AiAgent> agent_;
  ScopedConnection<AiAgent, float> listening_;  // ends with the bar
};

}  // namespace mf

#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class AiAgent;
class Slider;

// The health bar over a hunted animal: follows the health of the AI agent on its own object
// or its nearest ancestor.
class AiHealthSystem : public Component {
 public:
  Ref<Slider> HealthBAr;  // the bar

  // The bar's maximum = the agent's health on the first frame.
  void Start() override;
  // The bar's value = the agent's current health.
  void Update() override;

 private:
  Ref<AiAgent> agent_;
};

}  // namespace mf

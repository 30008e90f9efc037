#include "gameplay/kill_tracking/ai_health_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/slider.h"
#include "platform/packages/ai_agent.h"

namespace mf {

void AiHealthSystem::Start() {
  agent_ = GetComponentInParent<AiAgent>();
  Slider* bar = HealthBAr.get();
  AiAgent* agent = agent_.get();
  if (!bar || !agent) return;
  bar->maxValue = agent->health();
  bar->SetValueWithoutNotify(agent->health());
}

void AiHealthSystem::Update() {
  Slider* bar = HealthBAr.get();
  AiAgent* agent = agent_.get();
  if (bar && agent) bar->SetValue(agent->health());
}

}  // namespace mf

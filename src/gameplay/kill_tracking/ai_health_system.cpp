/*
 * Keeps a health bar level with an AI agent's health. Start finds the agent and subscribes;
 * changes then arrive through Follow. They are ignored while the bar is inactive, so OnEnable
 * copies the current health again.
 */
#include "gameplay/kill_tracking/ai_health_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/slider.h"
#include "platform/packages/ai_agent.h"

namespace mf {

void AiHealthSystem::Start() {
  AiAgent* agent = GetComponentInParent<AiAgent>();
  agent_ = agent;
  Slider* bar = HealthBAr.get();
  if (!agent) return;
  listening_ = Listen(agent, &AiAgent::onHealthChanged, [this](float health) {
    if (isActiveAndEnabled()) Follow(health);
  });
  if (!bar) return;
  bar->maxValue = agent->health();
  bar->SetValueWithoutNotify(agent->health());
}

void AiHealthSystem::OnEnable() {
  if (AiAgent* agent = agent_.get()) Follow(agent->health());
}

void AiHealthSystem::Follow(float health) {
  if (Slider* bar = HealthBAr.get()) bar->SetValue(health);
}

}  // namespace mf

#include "gameplay/kill_tracking/ai_health_system.h"

#include "platform/engine/slider.h"

namespace mf {

void AiHealthSystem::Start() {}

void AiHealthSystem::Update() {}

}  // namespace mf

/*
 * Keeps targets in activation order without duplicates, so when the front one leaves, the next
 * oldest becomes Current().
 */
#include "platform/packages/ai_target_registry.h"

#include <algorithm>

namespace mf {

void AiTargetRegistry::Add(AiTarget& target) {
  if (std::find(targets_.begin(), targets_.end(), &target) == targets_.end()) {
    targets_.push_back(&target);
  }
}

void AiTargetRegistry::Remove(AiTarget& target) {
  targets_.erase(std::remove(targets_.begin(), targets_.end(), &target), targets_.end());
}

}  // namespace mf

#pragma once

#include <vector>

namespace mf {

class AiTarget;
class Engine;

// The active AiTargets of one engine (engine.Service<AiTargetRegistry>()), so that every
// agent can find the player each frame without a search of the world.
class AiTargetRegistry {
 public:
  explicit AiTargetRegistry(Engine&) {}

  // The target agents go for: the first one activated of those active now, or nullptr.
  AiTarget* Current() const { return targets_.empty() ? nullptr : targets_.front(); }

  // Called by AiTarget on activation and deactivation.
  void Add(AiTarget& target);
  void Remove(AiTarget& target);

 private:
  std::vector<AiTarget*> targets_;
};

}  // namespace mf

/*
 * Keeps the registered scenes and decides which one is loaded next; the builders are only stored
 * here, not run. Direct requests overwrite one pending name, while background loads wait in async_
 * until their time is up and activation is allowed, then move to activating_. TakePendingLoad
 * picks the winner, and MarkLoaded must follow once it is built, since only that empties
 * activating_.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace mf {

// A known name is replaced in place, so names stay unique; build indices are not checked, and
// NameOf returns the first match.
void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  for (auto& e : scenes_) {
    if (e.name == name) {
      e = {std::move(name), buildIndex, std::move(builder)};
      return;
    }
  }
  scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const SceneManager::Entry* SceneManager::Find(std::string_view name) const {
  for (const auto& e : scenes_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

bool SceneManager::Has(std::string_view name) const { return Find(name) != nullptr; }

std::optional<std::string> SceneManager::NameOf(int buildIndex) const {
  for (const auto& e : scenes_) {
    if (e.buildIndex == buildIndex) return e.name;
  }
  return std::nullopt;
}

// The pointer leads into scenes_, so a later Register can invalidate it or change what it points
// to.
const SceneManager::Builder* SceneManager::BuilderOf(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? &e->builder : nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Find(name)) {
    engine_.log().Error("scene \"" + std::string(name) + "\" is not registered");
    return false;
  }
  pending_ = std::string(name);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const auto name = NameOf(buildIndex);
  if (!name) {
    engine_.log().Error("no scene has build index " + std::to_string(buildIndex));
    return false;
  }
  pending_ = *name;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Find(name)) {
    engine_.log().Error("scene \"" + std::string(name) + "\" is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::string(name);
  op->startedAt_ = engine_.time().realtimeSinceStartup();
  async_.push_back(op);
  return op;
}

void SceneManager::AdvanceAsyncLoads(double realNow) {
  for (auto it = async_.begin(); it != async_.end();) {
    AsyncOperation& op = **it;
    const double elapsed = realNow - op.startedAt_;
    const bool loaded = elapsed >= simulatedLoadSeconds;
    // With 0.5 seconds to load, 0.2 elapsed gives 0.36. The second test keeps a zero load time out
    // of the division.
    op.progress_ = loaded || simulatedLoadSeconds <= 0
                       ? 0.9f
                       : static_cast<float>(0.9 * elapsed / simulatedLoadSeconds);
    if (loaded && op.allowSceneActivation) {
      activating_.push_back(*it);
      it = async_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<std::string> SceneManager::TakePendingLoad() {
  // A load asked for directly, between frames or during this one, is the later request: it
  // wins over a background activation that fell due at this frame's start.
  if (pending_) return std::exchange(pending_, std::nullopt);
  // When several fell due together, the one started last wins. The list is left alone because
  // MarkLoaded still needs it.
  if (!activating_.empty()) return activating_.back()->scene_;
  return std::nullopt;
}

void SceneManager::MarkLoaded(const std::string& name) {
  const Entry* e = Find(name);
  active_ = {name, e ? e->buildIndex : -1};
  // Only an operation whose scene was built is done; one overtaken by another load stays at
  // 0.9, not done, for good.
  for (auto& op : activating_) {
    // Matched by name, so a direct load of the same scene also completes the operation.
    if (op->scene_ != name) continue;
    op->progress_ = 1;
    op->done_ = true;
  }
  activating_.clear();
}

}  // namespace mf

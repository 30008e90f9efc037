#pragma once

// Shared by the engine tests: a component that journals the hooks it receives, and a fixture
// that owns the journal.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf::testing {

// Lines of "tag.Hook" (or anything a test notes), in the order they happened.
using Journal = std::vector<std::string>;

// Journals every lifecycle hook as "tag.Hook". The journal comes in through the constructor,
// so even hooks that run inside AddComponent (outside a build) are recorded.
class HookRecorder : public Component {
 public:
  HookRecorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

  void Note(std::string_view what) { journal_->push_back(tag_ + "." + std::string(what)); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  Journal* journal_;
  std::string tag_;
};

// An engine test with a journal.
class JournalTest : public EngineTest {
 protected:
  HookRecorder& Record(GameObject& o, std::string tag) {
    return o.AddComponent<HookRecorder>(journal, std::move(tag));
  }
  // The lines so far, emptying the journal.
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;
};

}  // namespace mf::testing

// A hook, builder, routine or listener that throws is reported and the frame goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "hook_recorder.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

using testing::Journal;
using testing::JournalTest;

// Where the exception starts. A builder or a listener runs inside Update, so its fault is reported
// as Update's, while a routine is reported as a routine.
enum class Throws { InStart, InUpdate, InBuilder, InRoutine, InListener };

// The wait moves the throw out of the Update that starts the routine and into the routine pass of
// the next frame.
Routine ThrowAfterAFrame() {
  co_await WaitForSeconds{0};
  throw std::runtime_error("boom");
}

// The text is taken by value because the coroutine outlives the caller's temporary string. The
// journal is a reference and must outlive the routine.
Routine NoteAfter(Journal& j, std::string what, bool endOfFrame) {
  if (endOfFrame) {
    co_await WaitForEndOfFrame{};
  } else {
    co_await WaitForSeconds{0};
  }
  j.push_back(what);
}

// Goes off once at the chosen place. Start throws without being armed; the other places wait for
// the flag, so the test picks the frame.
class Bomb : public Component {
 public:
  explicit Bomb(Throws how) : how_(how) {}
  void Start() override {
    if (how_ == Throws::InStart) throw std::runtime_error("boom");
  }
  void Update() override {
    if (!armed) return;
    // Cleared before anything throws, so later frames add no second fault.
    armed = false;
    switch (how_) {
      case Throws::InUpdate:
        throw std::runtime_error("boom");
      case Throws::InBuilder:
        // The child is added before the throw, so the builder leaves a half-made tree behind, with
        // a recorder on it that would show any hook run there.
        engine().Instantiate(
            [](GameObject& root) {
              AddHalfBuiltChild(root);
              throw std::runtime_error("boom");
            },
            "win");
        break;
      case Throws::InRoutine:
        StartRoutine(ThrowAfterAFrame());
        break;
      case Throws::InListener: {
        Event<> event;
        event.Add([] { throw std::runtime_error("boom"); });
        event.Invoke();
        break;
      }
      case Throws::InStart:
        break;
    }
  }
  bool armed = false;

 private:
  static void AddHalfBuiltChild(GameObject& root) {
    root.engine().CreateGameObject("txtTitle", &root).AddComponent<testing::HookRecorder>(
        *journal, "half-built");
  }
  Throws how_;

 public:
  // Static so that the static helper can reach it. It must be set before a builder bomb goes off,
  // as the helper dereferences it.
  static inline Journal* journal = nullptr;
};

class FrameFaultTest : public JournalTest {};

struct Thrower : Component {
  void Awake() override { throw std::runtime_error("no"); }
  void OnDestroy() override { throw std::logic_error("nor this"); }
};

TEST_F(FrameFaultTest, AThrowerIsReportedByNameAndTheRestOfTheFrameStillRuns) {
  struct Case {
    const char* name;
    Throws how;
    // Counted from arming. For the routine, 2 - 1 = 1 extra Step runs the Update that starts it,
    // and the Step under test resumes it into the throw.
    int framesToThrow;  // a routine throws one frame after it starts
    std::string fault;
  };
  const Case cases[] = {
      {"Start", Throws::InStart, 1, "Start of Bomb on \"bomb\" failed: boom"},
      {"Update", Throws::InUpdate, 1, "Update of Bomb on \"bomb\" failed: boom"},
      {"template builder", Throws::InBuilder, 1, "Update of Bomb on \"bomb\" failed: boom"},
      {"routine", Throws::InRoutine, 2, "a routine of Bomb on \"bomb\" failed: boom"},
      {"event listener", Throws::InListener, 1, "Update of Bomb on \"bomb\" failed: boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Take();
    Bomb::journal = &journal;
    engine().scenes().Register("Next", 1, [](Engine& e) { e.CreateGameObject("next"); });
    GameObject& bombObject = engine().CreateGameObject("bomb");
    Bomb& bomb = bombObject.AddComponent<Bomb>(c.how);
    // A component that starts after the bomb, in the same Start pass.
    Record(engine().CreateGameObject("later"), "later");
    GameObject& tail = engine().CreateGameObject("tail");
    Record(tail, "tail");
    // The Ref turns false once its object is destroyed, which makes it usable as a check after the
    // frame.
    Ref<GameObject> doomed(&engine().CreateGameObject("doomed"));
    // Gets the Start pass over with, so that the frame under test holds only the armed fault. For
    // the Start case that pass is itself the throwing frame, so it must not run early.
    if (c.how != Throws::InStart) Step();
    Take();
    bomb.armed = true;
    for (int i = 1; i < c.framesToThrow; ++i) Step();
    // The tail of the throwing frame: routines due, end-of-frame waits, destroys, the scene
    // load, the preference flush.
    tail.GetComponent<testing::HookRecorder>()->StartRoutine(NoteAfter(journal, "due", false));
    // Started on the tail and not on the bomb, so these routines belong to a component that has
    // not failed.
    tail.GetComponent<testing::HookRecorder>()->StartRoutine(NoteAfter(journal, "end", true));
    engine().Destroy(doomed.get());
    engine().scenes().LoadScene("Next");
    engine().prefs().SetInt("Reached", 7);
    Take();
    Step();

    const Journal seen = Take();
    // In the other cases this Start ran in the earlier Step and Take has already dropped it from
    // the journal.
    if (c.how == Throws::InStart) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), "later.Start"), seen.end());
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), "later.Update"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "end"), seen.end());
    if (c.how != Throws::InRoutine) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), "due"), seen.end());
    }
    // Hooks in a template wait until its builder has finished. This one threw, so the child's
    // Awake must not run.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "half-built.Awake"), seen.end());
    // The throw also has to end the build, or the engine would still report one in progress.
    EXPECT_FALSE(engine().building());
    EXPECT_FALSE(doomed);
    EXPECT_EQ(engine().scenes().activeScene().name, "Next");
    // Read from the disk and not through the engine, which proves the flush at the end of the
    // frame still happened.
    std::ifstream file(dataDir() / PreferenceStore::kFileName);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(text.find("Reached"), std::string::npos);
    // Compared as a whole list, so a fault reported twice or a follow-on fault would fail here
    // too.
    EXPECT_EQ(EngineHost::TakeFaults(engine()), std::vector<std::string>{c.fault});
    EXPECT_TRUE(engine().log().Contains(c.fault));
    if (c.how == Throws::InBuilder) {
      EXPECT_TRUE(engine().log().Contains("template \"win\" failed to build: boom"));
      EXPECT_EQ(engine().Find("txtTitle"), nullptr);  // the half-built tree is gone
    }
  }
}

TEST_F(FrameFaultTest, AThrowingHookDuringABuildOrATeardownLeavesTheOthersTheirHooks) {
  GameObject* root = nullptr;
  // Inside a Build the hooks wait for the function to return. The thrower is added first, so its
  // failed Awake comes before the recorder's hooks and could have cut them off.
  engine().Build([&] {
    root = &engine().CreateGameObject("window");
    root->AddComponent<Thrower>();
    Record(*root, "w");
  });
  EXPECT_EQ(Take(), (Journal{"w.Awake", "w.OnEnable"}));
  engine().Destroy(root);
  Step();
  // Destroy was called before this frame, yet the object still gets its Start and Update and is
  // torn down at the frame's end.
  EXPECT_EQ(Take(), (Journal{"w.Start", "w.Update", "w.OnDisable", "w.OnDestroy"}));
  EXPECT_EQ(EngineHost::TakeFaults(engine()),
            (std::vector<std::string>{"Awake of Thrower on \"window\" failed: no",
                                      "OnDestroy of Thrower on \"window\" failed: nor this"}));
  EXPECT_EQ(engine().Find("window"), nullptr);
}

}  // namespace
}  // namespace mf

/*
 * Checks what a hook may still do to a tree of objects once its destruction has begun. A scene of
 * three objects is stepped a few frames after Destroy, while the journal collects the hooks in the
 * order they ran; a test compares that journal, the error log and its Ref handles with what it
 * expects. The sabotage has to be installed after the scene is built, because a rebuild replaces
 * the engine and the pointers to its objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hook_recorder.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

using testing::Journal;
using testing::JournalTest;

// Runs what a test gives it from its teardown hooks.
struct Saboteur : Component {
  std::function<void()> onDisable, onDestroy;
  void OnDisable() override {
    if (onDisable) onDisable();
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

// Parks once a second and has no way to finish by itself, so a parked count of 0 means it was
// dropped or was not let in.
Routine Forever() {
  while (true) co_await WaitForSeconds{1};
}

// A parent with a child and a live object beside them, each journalling its hooks; the
// parent's teardown hooks do what a case asks.
class TeardownTest : public JournalTest {
 protected:
  TeardownTest() { SetUpScene(); }
  // A fresh engine with the three objects, their first frame run.
  void SetUpScene() {
    Restart();
    journal.clear();
    // Creation order shows in the journal: parent, child and bystander update as p, c, b.
    parent = &engine().CreateGameObject("parent");
    Record(*parent, "p");
    saboteur = &parent->AddComponent<Saboteur>();
    child = &engine().CreateGameObject("child", parent);
    Record(*child, "c");
    bystander = &engine().CreateGameObject("bystander");
    Record(*bystander, "b");
    // Runs the first frame and throws its journal away, so a test's own journal starts at the next
    // frame.
    Step();
    Take();
  }
  // Destroys the parent and runs a few frames; the journal of what followed.
  Journal DestroyParent() {
    // Destroy only marks the parent: the tree still gets its Update in the first of the three
    // frames and is torn down after it, which leaves b.Update alone for the other two.
    engine().Destroy(parent);
    Step(3);
    return Take();
  }

  GameObject* parent;
  GameObject* child;
  GameObject* bystander;
  Saboteur* saboteur;
};

TEST_F(TeardownTest, HooksCannotPullAnythingOutOfOrIntoADyingTree) {
  struct Case {
    const char* what;
    std::function<void()> sabotage;
    const char* error;
  };
  const Case cases[] = {
      {"the parent's OnDestroy sends the child to the root",
       [this] { saboteur->onDestroy = [this] { child->SetParent(nullptr); }; },
       "\"child\" is being destroyed; SetParent is refused"},
      {"the parent's OnDisable hands the child, a routine parked on it, to the bystander",
       [this] {
         child->GetComponent<testing::HookRecorder>()->StartRoutine(Forever());
         saboteur->onDisable = [this] { child->SetParent(bystander); };
       },
       "\"child\" is being destroyed; SetParent is refused"},
      {"the parent's OnDestroy takes the bystander in",
       [this] { saboteur->onDestroy = [this] { bystander->SetParent(parent); }; },
       "\"bystander\" cannot move under \"parent\", which is being destroyed"},
      {"the parent's OnDisable hides the child",
       [this] { saboteur->onDisable = [this] { child->SetActive(false); }; },
       "\"child\" is being destroyed; SetActive(false) is refused"},
      {"the parent's OnDestroy keeps the child across loads",
       [this] { saboteur->onDestroy = [this] { engine().DontDestroyOnLoad(child); }; },
       "\"child\" is being destroyed; DontDestroyOnLoad is refused"},
      {"the parent's OnDestroy starts a routine on the child",
       [this] {
         saboteur->onDestroy = [this] { child->GetComponent<testing::HookRecorder>()->StartRoutine(Forever()); };
       },
       "a routine cannot start on \"child\", which is being destroyed"},
      {"the parent's OnDisable schedules a call on itself",
       [this] { saboteur->onDisable = [this] { saboteur->Invoke([] {}, 0); }; },
       "a delayed call cannot start on \"parent\", which is being destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpScene();
    // Taken while the child lives; the raw pointer dangles after the teardown, but the Ref can
    // still be asked.
    Ref<GameObject> gone(child);
    c.sabotage();
    // Counted after the sabotage is set up, so the difference of one is the refusal itself.
    const std::size_t errors = engine().log().ErrorCount();
    EXPECT_EQ(DestroyParent(), (Journal{"p.Update", "c.Update", "b.Update", "p.OnDisable", "c.OnDisable",
                                        "p.OnDestroy", "c.OnDestroy", "b.Update", "b.Update"}));
    EXPECT_FALSE(gone);
    EXPECT_EQ(engine().log().ErrorCount(), errors + 1);
    EXPECT_TRUE(engine().log().Contains(c.error));
    EXPECT_EQ(bystander->parent(), nullptr);
    EXPECT_EQ(engine().routines().parkedCount(), 0u);
  }
}

TEST_F(TeardownTest, AnObjectShownByItsOwnOnDestroyGetsNoHookAfterIt) {
  // Hidden beforehand, the tree gets no Update and no second OnDisable, but its OnDestroy hooks
  // still run.
  parent->SetActive(false);
  Take();
  saboteur->onDestroy = [this] { parent->SetActive(true); };
  EXPECT_EQ(DestroyParent(), (Journal{"b.Update", "p.OnDestroy", "c.OnDestroy", "b.Update", "b.Update"}));
  EXPECT_TRUE(engine().log().Contains("\"parent\" is being destroyed; SetActive(true) is refused"));
}

TEST_F(TeardownTest, WhatAHookMakesInADyingTreeNeverWakesAndGoesWithIt) {
  Ref<GameObject> made;
  // Neither recorder added here shows in the journal: "late" and "added" get no hook, not even
  // OnDestroy. Unlike a SetParent, making them logs no error.
  saboteur->onDestroy = [&] {
    GameObject& late = engine().CreateGameObject("late", child);
    Record(late, "late");
    Record(*child, "added");
    made = &late;
  };
  EXPECT_EQ(DestroyParent(), (Journal{"p.Update", "c.Update", "b.Update", "p.OnDisable", "c.OnDisable",
                                      "p.OnDestroy", "c.OnDestroy", "b.Update", "b.Update"}));
  EXPECT_FALSE(made);
  EXPECT_EQ(engine().log().ErrorCount(), 0u);
}

TEST_F(TeardownTest, AComponentDestroyedOnItsOwnIsNotEnabledAgainByItsHooks) {
  saboteur->onDisable = [this] {
    saboteur->SetEnabled(true);
    saboteur->StartRoutine(Forever());
  };
  Ref<Saboteur> gone(saboteur);
  // Names the component, not its object: the parent and its recorder live on, so p.Update is
  // journalled in both frames.
  engine().Destroy(saboteur);
  Step(2);
  EXPECT_FALSE(gone);
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
  EXPECT_EQ(Take(), (Journal{"p.Update", "c.Update", "b.Update", "p.Update", "c.Update", "b.Update"}));
}

}  // namespace
}  // namespace mf

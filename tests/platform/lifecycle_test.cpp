/*
 * Follows components from creation to destruction and checks which hooks they receive, in what
 * order and in which frame. Recorders write to a shared journal, and Take empties it, so each
 * comparison covers only what happened since the previous one. Awake and OnEnable run at once on
 * an active object unless a build holds them back, Start and Update wait for a frame, and
 * destruction waits for that frame's end. Later tests change activity from inside an Update to
 * check the engine's update list, and the last one checks which engine is current.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hook_recorder.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

using testing::Journal;
using testing::JournalTest;

class LifecycleTest : public JournalTest {};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  GameObject& o = engine().CreateGameObject("a");
  Record(o, "a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Update"}));
  // Deactivation calls OnDisable immediately, so the following Step has no Update to give.
  o.SetActive(false);
  Step();
  EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
  o.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));
  engine().Destroy(&o);
  EXPECT_TRUE(Take().empty());  // deferred
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveChildWakesAtFirstActivation) {
  Ref<GameObject> child;
  // Inside a build no Awake runs until the builder returns. That lets the child be switched off
  // first, so it is not woken with its parent.
  engine().Build([&] {
    GameObject& parent = engine().CreateGameObject("parent");
    Record(parent, "p");
    GameObject& c = engine().CreateGameObject("child", &parent);
    c.SetActive(false);
    Record(c, "c");
    child = &c;
  });
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable"}));
  Step(3);
  Take();
  child->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c.Awake", "c.OnEnable"}));
  Step();
  // The child's Start comes before the parent's Update, although the parent is older: pending
  // Starts run before the frame's Updates.
  EXPECT_EQ(Take(), (Journal{"c.Start", "p.Update", "c.Update"}));
}

TEST_F(LifecycleTest, ChildOfAnInactiveParentWakesWhenTheParentActivates) {
  GameObject& parent = engine().CreateGameObject("parent");
  // The child is active in itself but sits under an inactive parent, so adding the recorder wakes
  // nothing.
  parent.SetActive(false);
  GameObject& child = engine().CreateGameObject("child", &parent);
  Record(child, "c");
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
}

TEST_F(LifecycleTest, StartWaitsForTheNextActivationWhenDeactivatedFirst) {
  GameObject& o = engine().CreateGameObject("a");
  Record(o, "a");
  o.SetActive(false);
  // Awake has already run, but no frame has reached Start. The two frames spent inactive neither
  // run it nor lose it; it comes after the next OnEnable.
  Step(2);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  o.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update"}));
}

// Adds a recorder to its own object in its first Update.
class LateAdder : public Component {
 public:
  explicit LateAdder(Journal& journal) : journal_(journal) {}
  void Update() override {
    // Without the flag every frame would add another recorder, and the later journals would hold
    // more than one set of lines.
    if (added_) return;
    added_ = true;
    gameObject().AddComponent<testing::HookRecorder>(journal_, "late");
  }

 private:
  Journal& journal_;
  bool added_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  engine().CreateGameObject("spawner").AddComponent<LateAdder>(journal);
  Step();
  // The new component wakes inside the running Update, yet gets neither Start nor Update in that
  // frame.
  EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"late.Start", "late.Update"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"late.Update"}));
}

// Notes at Awake whether the builder had already wired its target (set after AddComponent).
struct Wired : Component {
  GameObject* target = nullptr;
  bool awoke = false;
  bool targetSetAtAwake = false;
  void Awake() override {
    awoke = true;
    targetSetAtAwake = target != nullptr;
  }
};

void BuildHunter(GameObject& root) {
  Wired& wired = root.AddComponent<Wired>();
  // The target is assigned only after AddComponent returns, so Awake can see it only if the engine
  // holds Awake back until the builder is done.
  wired.target = &root.engine().CreateGameObject("scope", &root);
}

TEST_F(LifecycleTest, BuildersWireFieldsBeforeAwake) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> build;
  };
  // Each row reaches the same builder by a different route, and the last nests one build in
  // another: the inner one must not leave the target unset at Awake.
  const Case cases[] = {
      {"template",
       [](Engine& e) {
         e.templates().Register("hunter", BuildHunter);
         e.Instantiate("hunter");
       }},
      {"template at a position",
       [](Engine& e) {
         e.templates().Register("hunter", BuildHunter);
         e.Instantiate("hunter", Vector3{1, 2, 3}, Vector3{});
       }},
      {"scene",
       [](Engine& e) {
         e.scenes().Register("Woods", 5,
                             [](Engine& s) { BuildHunter(s.CreateGameObject("hunter")); });
         e.scenes().LoadScene("Woods");
       }},
      {"template instantiated inside a scene",
       [](Engine& e) {
         e.templates().Register("hunter", BuildHunter);
         e.scenes().Register("Woods", 5, [](Engine& s) { s.Instantiate("hunter"); });
         e.scenes().LoadScene("Woods");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    c.build(engine());
    Step();
    Wired* wired = engine().FindObjectOfType<Wired>();
    ASSERT_NE(wired, nullptr);
    EXPECT_TRUE(wired->awoke);
    EXPECT_TRUE(wired->targetSetAtAwake);
    EXPECT_EQ(wired->target, wired->gameObject().FindChild("scope"));
  }
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
  GameObject& o = engine().CreateGameObject("doomed");
  engine().CreateGameObject("kid", &o);
  Ref<GameObject> handle(&o);
  Ref<GameObject> kid(o.FindChild("kid"));
  Ref<testing::HookRecorder> part(&Record(o, "doomed"));
  // Until the frame ends the object is only marked: handles still read it and Find still returns
  // it. Afterwards the handles to the object, its child and its component are all empty, though
  // only the object was named.
  engine().Destroy(&o);
  EXPECT_TRUE(handle);
  EXPECT_TRUE(handle->destroyPending());
  EXPECT_EQ(engine().Find("doomed"), &o);
  Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(kid);
  EXPECT_FALSE(part);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(engine().Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyingATreeDisablesAllOfItBeforeDestroyingAny) {
  GameObject& parent = engine().CreateGameObject("parent");
  Record(parent, "p");
  Record(engine().CreateGameObject("child", &parent), "c");
  Step();
  Take();
  engine().Destroy(&parent);
  engine().Destroy(&parent);  // twice is once
  Step();
  // The tree is walked twice, first for OnDisable and then for OnDestroy, parent before child each
  // time. So no OnDestroy runs while another part of the tree is still enabled.
  EXPECT_EQ(Take(), (Journal{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                             "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject& o = engine().CreateGameObject("a");
  testing::HookRecorder& r = Record(o, "a");
  Ref<testing::HookRecorder> ref(&r);
  Take();
  // The component has not started yet, but a pending destroy does not skip it: it still gets Start
  // and one Update before it is taken off.
  engine().Destroy(&r);
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<testing::HookRecorder>(), nullptr);
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, QuitReachesActiveObjectsOnce) {
  Record(engine().CreateGameObject("awake"), "on");
  GameObject& off = engine().CreateGameObject("asleep");
  Record(off, "off");
  off.SetActive(false);
  Take();
  engine().Quit();
  engine().Quit();
  // The second Quit adds no line, and the inactive object is passed over even though it had been
  // awake earlier.
  EXPECT_EQ(Take(), (Journal{"on.OnApplicationQuit"}));
  EXPECT_TRUE(engine().application().quitRequested());
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

// Runs `action` in its Update.
class Actor : public Component {
 public:
  // Left empty, the component does nothing; tests set it after the setup frame, so their changes
  // happen in the middle of the update run.
  std::function<void()> action;
  void Update() override {
    if (action) action();
  }
};

TEST_F(LifecycleTest, TurningAnObjectOffAndOnInOneFrameKeepsThatFramesUpdate) {
  GameObject& first = engine().CreateGameObject("first");
  GameObject& second = engine().CreateGameObject("second");
  Actor& actor = first.AddComponent<Actor>();
  Record(second, "b");
  Step();
  Take();
  // The first object was made earlier, so this runs before the second one's turn. Going off and on
  // must neither cost that turn nor add another.
  actor.action = [&] {
    second.SetActive(false);
    second.SetActive(true);
  };
  Step();
  EXPECT_EQ(Take(), (Journal{"b.OnDisable", "b.OnEnable", "b.Update"}));
  actor.action = nullptr;
  Step();
  EXPECT_EQ(Take(), Journal{"b.Update"});  // once a frame, no more
}

TEST_F(LifecycleTest, ComponentsTurnedOnDuringTheUpdatesWaitForTheNextFrameAndComeOnce) {
  // Enough of them that taking them in during the run would move the list the run reads.
  GameObject& first = engine().CreateGameObject("first");
  Actor& actor = first.AddComponent<Actor>();
  std::vector<GameObject*> later;
  // The 300 recorders share one tag because only the number of their lines matters.
  for (int i = 0; i < 300; ++i) {
    later.push_back(&engine().CreateGameObject("later"));
    Record(*later.back(), "b");
  }
  Step();
  for (GameObject* o : later) o->SetActive(false);
  Step();  // their places on the list are given up
  Take();
  actor.action = [&] {
    for (GameObject* o : later) o->SetActive(true);
    later.front()->SetActive(false);  // off again before the run ends: it stays off
  };
  Step();
  actor.action = nullptr;
  Journal enabled = Take();
  EXPECT_EQ(std::count(enabled.begin(), enabled.end(), "b.Update"), 0) << "past the end of that run";
  Step();
  const Journal next = Take();
  // All 300 were switched on and the front one off again, leaving 299.
  EXPECT_EQ(std::count(next.begin(), next.end(), "b.Update"), 299);
  // The total equals the number of Updates, so nothing else was journalled: Start ran in the first
  // frame and is not repeated.
  EXPECT_EQ(next.size(), 299u);
}

TEST_F(LifecycleTest, AComponentBackBeforeTheEmptySlotsAreClosedRunsInItsOldPlace) {
  // Empty slots are closed once they make a quarter of the list; until then one that comes
  // back takes its old place, and afterwards it joins at the end.
  std::vector<GameObject*> objects;
  for (const char* tag : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    objects.push_back(&engine().CreateGameObject(tag));
    Record(*objects.back(), tag);
  }
  // Reduces the journal to the tags of its Update lines, so "b.OnEnable" is dropped and "b.Update"
  // becomes "b".
  auto updates = [&] {
    Journal order;
    for (const std::string& line : Take()) {
      if (line.ends_with(".Update")) order.push_back(line.substr(0, line.find('.')));
    }
    return order;
  };
  Step();
  Take();
  objects[1]->SetActive(false);  // one slot of eight empty: kept
  Step();
  objects[1]->SetActive(true);
  Take();
  Step();
  EXPECT_EQ(updates(), (Journal{"a", "b", "c", "d", "e", "f", "g", "h"}));
  for (int i : {2, 3, 4}) objects[i]->SetActive(false);  // three of eight: closed
  Step();
  objects[2]->SetActive(true);
  Take();
  Step();
  // The slots of c, d and e were closed up, so c joins behind h, while d and e are still inactive.
  EXPECT_EQ(updates(), (Journal{"a", "b", "f", "g", "h", "c"}));
}

TEST_F(LifecycleTest, ASecondCopyDestroyedWhileItsSceneBuildsIsGoneByTheEndOfThatFrame) {
  // A singleton's second copy removes itself in Awake, which runs as the scene is built.
  struct SelfRemover : Component {
    void Awake() override { engine().Destroy(&gameObject()); }
  };
  Ref<GameObject> copy;
  engine().scenes().Register("Next", 1, [&](Engine& e) {
    GameObject& o = e.CreateGameObject("copy");
    Record(o, "copy");
    // Added after the recorder, so the recorder's hooks come from an object that is removed before
    // it ever starts: the journal has no Start or Update.
    o.AddComponent<SelfRemover>();
    // A handle rather than a plain pointer, because the object is gone when the test looks at it.
    copy = &o;
  });
  ASSERT_TRUE(engine().scenes().LoadScene("Next"));
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Take(), (Journal{"copy.Awake", "copy.OnEnable", "copy.OnDisable", "copy.OnDestroy"}));
}

TEST(EngineNestingTest, DestroyingAnEngineHandsCurrentBackToTheOneStillAlive) {
  testing::TempDir dir;
  auto outer = std::make_unique<Engine>(EngineSettings{dir.path() / "outer", 1, false});
  {
    Engine inner(EngineSettings{dir.path() / "inner", 1, false});
    EXPECT_EQ(&Engine::Current(), &inner);
  }
  EXPECT_EQ(Engine::CurrentOrNull(), outer.get());
  // Not in the order they were made: the newest one left alive is current.
  auto second = std::make_unique<Engine>(EngineSettings{dir.path() / "second", 1, false});
  // This makes the older engine current again while the newer one is alive. Destroying the newer
  // one, no longer current, must then leave that choice alone.
  outer->MakeCurrent();
  second.reset();
  EXPECT_EQ(Engine::CurrentOrNull(), outer.get());
}

}  // namespace
}  // namespace mf

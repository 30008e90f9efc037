#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::EngineTest;

// Records every hook it receives into a shared journal.
struct Recorder : Component {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  void Note(const char* hook) { journal->push_back(tag + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public EngineTest {
 protected:
  Recorder& Add(GameObject& o, std::string tag) {
    auto& r = o.AddComponent<Recorder>();
    r.journal = &journal;
    r.tag = std::move(tag);
    return r;
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  GameObject& o = engine().CreateGameObject("a");
  // AddComponent wires the journal after construction, so the hooks see it only in a build.
  engine().Build([&] { Add(o, "a"); });
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update"}));
  o.SetActive(false);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable"}));
  o.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable"}));
  engine().Destroy(&o);
  EXPECT_TRUE(Take().empty());  // deferred
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveChildWakesAtFirstActivation) {
  Ref<GameObject> child;
  engine().Build([&] {
    GameObject& parent = engine().CreateGameObject("parent");
    Add(parent, "p");
    GameObject& c = engine().CreateGameObject("child", &parent);
    c.SetActive(false);
    Add(c, "c");
    child = &c;
  });
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Step(3);
  Take();
  child->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Start", "p.Update", "c.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
  GameObject& o = engine().CreateGameObject("doomed");
  engine().CreateGameObject("kid", &o);
  Ref<GameObject> handle(&o);
  Ref<GameObject> kid(o.FindChild("kid"));
  engine().Destroy(&o);
  EXPECT_TRUE(handle);
  EXPECT_TRUE(handle->destroyPending());
  Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(kid);
  EXPECT_EQ(engine().Find("doomed"), nullptr);
}

}  // namespace
}  // namespace mf

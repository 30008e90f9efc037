#include <gtest/gtest.h>

#include "data/singleton.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

// A manager kind with a creation step of its own after the base step.
struct Probe : Singleton<Probe> {
  static constexpr const char* kTypeName = "Probe";
  bool ownStepRan = false;
  void Awake() override {
    Singleton::Awake();
    ownStepRan = true;
  }
};

class SingletonTest : public testing::EngineTest {
 protected:
  Probe& Make(const char* name, bool dontDestroy = false, GameObject* parent = nullptr) {
    Probe* probe = nullptr;
    engine().Build([&] {
      probe = &engine().CreateGameObject(name, parent).AddComponent<Probe>();
      probe->dontDestroy = dontDestroy;
    });
    return *probe;
  }
};

TEST_F(SingletonTest, ADuplicateIsGoneAtTheEndOfTheFrame) {
  Probe& first = Make("first");
  Probe& second = Make("second");
  engine().CreateGameObject("child", &second.gameObject());
  Ref<Probe> duplicate = &second;
  EXPECT_TRUE(duplicate);  // still alive during this frame...
  EXPECT_TRUE(second.ownStepRan);  // ...and its own creation step ran after the base step
  EXPECT_EQ(Probe::Instance(), &first);
  Step();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(engine().Find("second"), nullptr);
  EXPECT_EQ(engine().Find("child"), nullptr);
  EXPECT_EQ(Probe::Instance(), &first);
  EXPECT_NE(engine().Find("first"), nullptr);
}

TEST_F(SingletonTest, InstanceCreatesAnObjectNamedAfterItsKind) {
  EXPECT_EQ(engine().Find("Probe"), nullptr);
  Probe* made = Probe::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->ownStepRan);  // woke at once
  GameObject* object = engine().Find("Probe");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<Probe>(), made);
  EXPECT_EQ(Probe::Instance(), made);
  Step();
  EXPECT_EQ(Probe::Instance(), made);  // not treated as its own duplicate
}

TEST_F(SingletonTest, InstanceRegistersALiveObjectItFinds) {
  // Looked up inside the build, before the object has woken: the lookup registers it and its
  // own creation step then finds itself registered, which is no duplicate.
  Probe* found = nullptr;
  Probe* probe = nullptr;
  engine().Build([&] {
    probe = &engine().CreateGameObject("early").AddComponent<Probe>();
    found = Probe::Instance();
  });
  EXPECT_EQ(found, probe);
  Step();
  EXPECT_EQ(Probe::Instance(), probe);
  EXPECT_NE(engine().Find("early"), nullptr);
  EXPECT_EQ(engine().Find("Probe"), nullptr);
}

TEST_F(SingletonTest, ARegistrationReadsEmptyOnceItsObjectIsGone) {
  Probe* first = Probe::Instance();
  engine().Destroy(&first->gameObject());
  Step();
  Probe* second = Probe::Instance();
  EXPECT_NE(engine().Find("Probe"), nullptr);
  EXPECT_EQ(second->gameObject().GetComponent<Probe>(), second);

  // A new engine (a second run, or the next test) starts with no registration.
  Restart();
  EXPECT_EQ(engine().Find("Probe"), nullptr);
  Probe* third = Probe::Instance();
  EXPECT_EQ(engine().Find("Probe"), &third->gameObject());
}

TEST_F(SingletonTest, DontDestroyMovesTheObjectToTheRootAndKeepsItAcrossLoads) {
  engine().scenes().Register("Next", 1, [](Engine& e) { e.CreateGameObject("NextRoot"); });
  GameObject& holder = engine().CreateGameObject("holder");
  Probe& kept = Make("kept", true, &holder);
  EXPECT_EQ(kept.gameObject().parent(), nullptr);
  Ref<Probe> keptRef = &kept;
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Next"));
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(engine().Find("holder"), nullptr);
  EXPECT_EQ(Probe::Instance(), keptRef.get());
}

}  // namespace
}  // namespace mf

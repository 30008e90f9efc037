/*
 * Drives the engine's scene loading frame by frame and checks when a switch happens, what survives
 * it and which request wins. A scene is a registered builder that creates root objects; most tests
 * enter Splash with EngineHost::LoadSceneNow, which works between frames, then ask the scene
 * manager for another scene and step. Requests made through the manager wait for the end of a
 * frame, so the checks look both before and after a Step. The hooks that objects journal give the
 * exact order, and Take empties that journal so that a later comparison covers just the frames
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hook_recorder.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"

namespace mf {
namespace {

using testing::Journal;
using testing::JournalTest;

// Notes in each Update whether the background load it watches is done yet.
class LoadWatcher : public Component {
 public:
  LoadWatcher(Journal& journal, std::shared_ptr<AsyncOperation> op)
      : journal_(journal), op_(std::move(op)) {}
  // Written while the frame runs, so an operation that completes at the end of this same frame
  // still reads as "loading" here.
  void Update() override { journal_.push_back(op_->isDone() ? "done" : "loading"); }

 private:
  Journal& journal_;
  std::shared_ptr<AsyncOperation> op_;
};

// Two scenes whose root objects are named after them and journal their hooks under that name.
class SceneTest : public JournalTest {
 protected:
  SceneTest() {
    for (const auto& [name, index] : {std::pair{"Splash", 0}, std::pair{"MainMenu", 1}}) {
      // The builder runs long after this loop has ended, so it owns its name as a std::string
      // copy.
      engine().scenes().Register(name, index, [this, scene = std::string(name)](Engine& e) {
        Record(e.CreateGameObject(scene), scene);
      });
    }
  }
};

TEST_F(SceneTest, LoadTakesEffectAtTheFrameEndAndKeepsOnlyObjectsMarkedToSurvive) {
  struct Case {
    const char* name;
    std::function<bool(SceneManager&)> request;
    const char* scene;
    int buildIndex;
  };
  const Case cases[] = {
      {"by name", [](SceneManager& s) { return s.LoadScene("MainMenu"); }, "MainMenu", 1},
      {"by build index", [](SceneManager& s) { return s.LoadScene(1); }, "MainMenu", 1},
      {"reload", [](SceneManager& s) { return s.ReloadScene(); }, "Splash", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Splash"));
    Ref<GameObject> splash(engine().Find("Splash"));
    Ref<GameObject> loose(&engine().CreateGameObject("loose"));
    GameObject& keeper = engine().CreateGameObject("keeper");
    Ref<GameObject> keeperChild(&engine().CreateGameObject("keeperChild", &keeper));
    engine().DontDestroyOnLoad(keeperChild.get());  // keeps the whole tree
    Step();
    // Drops the hooks of the setup, so the comparison below starts with the frame of the request.
    Take();

    ASSERT_TRUE(c.request(engine().scenes()));
    EXPECT_EQ(engine().scenes().activeScene().name, "Splash");  // not yet
    EXPECT_TRUE(splash);
    Step();
    const std::string s = c.scene;
    // The old scene gets its last Update, is torn down, and then the new one wakes. The new scene
    // has no Update in this frame. On a reload, Splash.Awake therefore follows Splash.OnDestroy.
    EXPECT_EQ(Take(), (Journal{"Splash.Update", "Splash.OnDisable", "Splash.OnDestroy",
                               s + ".Awake", s + ".OnEnable"}));
    EXPECT_EQ(engine().scenes().activeScene().name, c.scene);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, c.buildIndex);
    EXPECT_FALSE(splash);
    EXPECT_FALSE(loose);
    EXPECT_EQ(engine().Find("keeper"), &keeper);
    EXPECT_TRUE(keeperChild);
    EXPECT_NE(engine().Find(c.scene), nullptr);
    // The keeper outlives every scene load, so without this the next case would start with a
    // second object of the same name.
    engine().Destroy(&keeper);
    Step();
  }
}

TEST_F(SceneTest, UnknownScenesAreRefusedAndTheGameStays) {
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Splash"));
  EXPECT_FALSE(engine().scenes().LoadScene("Nowhere"));
  EXPECT_FALSE(engine().scenes().LoadScene(7));
  EXPECT_EQ(engine().scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(EngineHost::LoadSceneNow(engine(), "Nowhere"));
  // One error for each of the four refused requests above.
  EXPECT_EQ(engine().log().ErrorCount(), 4u);
  Step();
  EXPECT_EQ(engine().scenes().activeScene().name, "Splash");
  EXPECT_NE(engine().Find("Splash"), nullptr);
}

// Calls the host's immediate load from an Update, as game code that reached it would.
class LoadsAtOnce : public Component {
 public:
  void Update() override { loaded = EngineHost::LoadSceneNow(engine(), "MainMenu"); }
  // Starts true, so finding false later proves both that Update ran and that the load was refused.
  bool loaded = true;
};

TEST_F(SceneTest, AnImmediateLoadFromInsideAFrameIsRefusedAndTheSceneRuns) {
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Splash"));
  LoadsAtOnce& caller = engine().CreateGameObject("caller").AddComponent<LoadsAtOnce>();
  Ref<GameObject> splash(engine().Find("Splash"));
  Step(2);
  EXPECT_FALSE(caller.loaded);
  EXPECT_TRUE(splash);
  EXPECT_EQ(engine().Find("MainMenu"), nullptr);
  EXPECT_TRUE(engine().log().Contains("scene \"MainMenu\" cannot be loaded at once from inside a frame"));
  // From a scene's builder too: the scene being built would be freed under it.
  bool nested = true;
  // The builder runs inside the outer LoadSceneNow, which still succeeds; just the inner call is
  // turned down.
  engine().scenes().Register("Nested", 2, [&](Engine& e) { nested = EngineHost::LoadSceneNow(e, "Splash"); });
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Nested"));
  EXPECT_FALSE(nested);
  // Outside a frame it works as ever.
  EXPECT_TRUE(EngineHost::LoadSceneNow(engine(), "MainMenu"));
  EXPECT_NE(engine().Find("MainMenu"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Splash"));
  auto op = engine().scenes().LoadSceneAsync("MainMenu");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  engine().Find("Splash")->AddComponent<LoadWatcher>(journal, op);

  std::vector<float> progress;
  for (int i = 0; i < 120; ++i) {  // two seconds, four times the load time
    Step();
    progress.push_back(op->progress());
  }
  EXPECT_GT(progress.front(), 0.0f);
  EXPECT_LT(progress.front(), 0.9f);
  // Equal neighbours count as sorted, so the long run of frames held at 0.9 passes while a step
  // backwards would fail.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine().scenes().activeScene().name, "Splash");
  EXPECT_EQ(engine().Find("MainMenu"), nullptr);

  op->allowSceneActivation = true;
  // Clears the entries of the 120 waiting frames, leaving the frame of the switch alone in the
  // journal.
  Take();
  Step();
  // The old scene still updated in the frame of the switch, which happened at its end.
  EXPECT_EQ(Take(), (Journal{"Splash.Update", "loading", "Splash.OnDisable", "Splash.OnDestroy",
                             "MainMenu.Awake", "MainMenu.OnEnable"}));
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine().scenes().activeScene().name, "MainMenu");
}

TEST_F(SceneTest, AsyncLoadLeftAllowedActivatesOnItsOwn) {
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Splash"));
  auto op = engine().scenes().LoadSceneAsync("MainMenu");
  // Two extra steps leave room for rounding and the switch itself: with 60 steps a second and half
  // a second of loading, that is about 32 frames.
  Run(engine().scenes().simulatedLoadSeconds + 2 * kStep);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine().scenes().activeScene().name, "MainMenu");
}

// Asks for a scene load in its Update.
class SceneRequester : public Component {
 public:
  std::string scene;
  void Update() override {
    // The exchange empties the name before the call, so one assignment makes one request, however
    // many Updates follow.
    if (!scene.empty()) engine().scenes().LoadScene(std::exchange(scene, {}));
  }
};

// Two switches compete for the same frame end: a held background load that has just been allowed,
// and a plain load. The plain one must win whether it was asked for before the frame or in an
// Update within it.
TEST_F(SceneTest, ALoadAskedForBeforeAnActivationFallsDueWinsAndTheOperationIsNotDone) {
  for (const bool duringTheFrame : {true, false}) {
    SCOPED_TRACE(duringTheFrame ? "asked in an Update" : "asked between frames");
    Restart();
    // The scenes are registered again after the restart, this time without hook recording, since
    // here just the active scene matters.
    engine().scenes().Register("Splash", 0, [](Engine& e) { e.CreateGameObject("Splash"); });
    engine().scenes().Register("MainMenu", 1, [](Engine& e) { e.CreateGameObject("MainMenu"); });
    engine().scenes().Register("GamePlay", 2, [](Engine& e) { e.CreateGameObject("GamePlay"); });
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), "Splash"));
    // With no load time, one Step brings the operation to its hold, and allowSceneActivation is
    // all that keeps it back.
    engine().scenes().simulatedLoadSeconds = 0;
    auto op = engine().scenes().LoadSceneAsync("GamePlay");
    op->allowSceneActivation = false;
    Step();
    // The activation falls due at the start of the next frame.
    op->allowSceneActivation = true;
    if (duringTheFrame) {
      engine().Find("Splash")->AddComponent<SceneRequester>().scene = "MainMenu";
    } else {
      ASSERT_TRUE(engine().scenes().LoadScene("MainMenu"));
    }
    Step();
    EXPECT_EQ(engine().scenes().activeScene().name, "MainMenu");
    // More frames show that the beaten activation is dropped, not merely postponed to a later
    // frame.
    Step(5);
    EXPECT_EQ(engine().scenes().activeScene().name, "MainMenu");
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 1.0f);
  }
}

}  // namespace
}  // namespace mf

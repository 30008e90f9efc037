/*
 * Pins down where LateUpdate falls in a frame: after the Updates of all objects and before waiting
 * routines resume. Small components write to the fixture's journal, and each Step is followed by a
 * comparison of the lines it left, so both the order and the absence of a hook are checked. The
 * last test feeds odd frame lengths to the clock instead and reads back its deltas and totals.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "hook_recorder.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

using testing::Journal;
using testing::JournalTest;

// Journals Update and LateUpdate, and the position it reads late.
class Follower : public Component {
 public:
  Follower(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Update() override { journal_.push_back(tag_ + ".Update"); }
  void LateUpdate() override { journal_.push_back(tag_ + ".LateUpdate"); }

 private:
  Journal& journal_;
  std::string tag_;
};

// Only a LateUpdate, as a follow camera has.
class Camera : public Component {
 public:
  Camera(Journal& journal, const GameObject& target) : journal_(journal), target_(target) {}
  void LateUpdate() override {
    // Walker moves in whole units, so cutting the position to an int loses nothing and gives an
    // exact line to compare.
    journal_.push_back("camera sees z=" + std::to_string(static_cast<int>(target_.transform().position().z)));
  }

 private:
  Journal& journal_;
  const GameObject& target_;
};

class Walker : public Component {
 public:
  void Update() override { gameObject().transform().Translate({0, 0, 1}); }
};

class LateUpdateTest : public JournalTest {};

TEST_F(LateUpdateTest, RunsAfterEveryUpdateOfTheFrameAndStopsWithTheObject) {
  GameObject& camera = engine().CreateGameObject("camera");  // made first, so updated first
  GameObject& player = engine().CreateGameObject("player");
  camera.AddComponent<Camera>(journal, player);
  camera.AddComponent<Follower>(journal, "a");
  player.AddComponent<Walker>();
  player.AddComponent<Follower>(journal, "b");
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "camera sees z=1", "a.LateUpdate", "b.LateUpdate"}));

  // Switching off one component leaves the others on its object running, so the camera line stays
  // while both "a" lines go.
  camera.GetComponent<Follower>()->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Journal{"b.Update", "camera sees z=2", "b.LateUpdate"}));
  camera.SetActive(false);
  Step();
  EXPECT_EQ(Take(), (Journal{"b.Update", "b.LateUpdate"}));
  // Removal waits for the end of the next frame: the first Step still gives b both hooks, the
  // second adds nothing.
  engine().Destroy(&player);
  Step();
  Step();
  EXPECT_EQ(Take(), (Journal{"b.Update", "b.LateUpdate"}));
}

Routine Ticks(Journal& journal) {
  for (;;) {
    // The wait comes before the note, so each resumption adds exactly one line per frame.
    co_await NextFrame{};
    journal.push_back("routine");
  }
}

TEST_F(LateUpdateTest, RoutinesResumeAfterLateUpdate) {
  GameObject& o = engine().CreateGameObject("o");
  Follower& f = o.AddComponent<Follower>(journal, "f");
  f.StartRoutine(Ticks(journal));
  Step();
  Step();
  EXPECT_EQ(Take(), (Journal{"f.Update", "f.LateUpdate", "routine", "f.Update", "f.LateUpdate", "routine"}));
}

TEST_F(LateUpdateTest, TheFrameDeltaIsCapped) {
  struct Case {
    double real;
    float delta;
  };
  // Negative and NaN lengths count as no time, while long and infinite ones are cut to 0.1
  // seconds.
  const Case cases[] = {
      {1.0 / 60, 1.0f / 60},
      {0.1, 0.1f},
      {5.0, 0.1f},  // a stalled host
      {-1.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0.1f},
  };
  engine().time().SetTimeScale(0.5f);
  double realTotal = 0, scaledTotal = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.real);
    engine().Frame(k.real);
    EXPECT_FLOAT_EQ(engine().time().unscaledDeltaTime(), k.delta);
    EXPECT_FLOAT_EQ(engine().time().deltaTime(), k.delta * 0.5f);
    // Both totals grow by the capped delta, not the length passed in: the 5 second frame adds 0.1
    // to the real total and 0.05 to the scaled one.
    realTotal += k.delta;
    scaledTotal += k.delta * 0.5;
    EXPECT_NEAR(engine().time().realtimeSinceStartup(), realTotal, 1e-6);
    EXPECT_NEAR(engine().time().time(), scaledTotal, 1e-6);
  }
}

}  // namespace
}  // namespace mf

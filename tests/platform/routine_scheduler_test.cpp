// The routine scheduler's hard paths: routines started, stopped and throwing in the middle of
// a pass, and a seeded random workout of every kind of wait.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {
// Has no behaviour of its own; it is there to own routines.
struct Host : Component {};
using J = std::vector<std::string>;

class RoutineSchedulerTest : public testing::EngineTest {
 protected:
  Host& NewHost(const char* name = "h") { return engine().CreateGameObject(name).AddComponent<Host>(); }
  std::int64_t frame() { return engine().time().frameCount(); }
};

// Waits before each entry, so starting it writes nothing to the journal. Each resumption adds the
// name and a counter: "e" with 3 times gives e0, e1 and e2 in three successive frames, and then
// the routine ends.
Routine Every(J& j, std::string name, int times, std::int64_t* lastFrame, const Time* t) {
  for (int i = 0; i < times; ++i) {
    co_await WaitForSeconds{0};
    if (lastFrame) {
      EXPECT_GT(t->frameCount(), *lastFrame) << name;
      *lastFrame = t->frameCount();
    }
    j.push_back(name + std::to_string(i));
  }
}

Routine Starter(J& j, Host& other, const Time* t) {
  co_await WaitForSeconds{0};
  j.push_back("starter");
  // Started while the scheduler is in the middle of a pass. The child runs up to its first wait
  // here and must not be resumed by this same pass.
  other.StartRoutine(Every(j, "child", 2, nullptr, t));
  co_await WaitForSeconds{0};
  j.push_back("starter again");
}

TEST_F(RoutineSchedulerTest, ARoutineStartedDuringAPassFirstRunsNextFrame) {
  J j;
  Host& a = NewHost();
  Host& b = NewHost();
  a.StartRoutine(Starter(j, b, &engine().time()));
  a.StartRoutine(Every(j, "e", 3, nullptr, &engine().time()));
  Step();
  EXPECT_EQ(j, (J{"starter", "e0"}));
  j.clear();
  Step();
  // The child was parked during the first frame, behind both of a's routines, so it comes last in
  // the second.
  EXPECT_EQ(j, (J{"starter again", "e1", "child0"}));
  j.clear();
  Step();
  EXPECT_EQ(j, (J{"e2", "child1"}));
  Step(2);
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

Routine Stopper(J& j, GameObject& victim, GameObject* self) {
  co_await WaitForSeconds{0};
  j.push_back("stop");
  victim.SetActive(false);
  // Switching off its own object ends this routine too, but the current step still runs on to the
  // next wait, from which it is not resumed.
  if (self) self->SetActive(false);
  co_await WaitForSeconds{0};
  // Reached when self is null, because just the victim was stopped then. With self set this entry
  // must be missing.
  j.push_back("never");
}

TEST_F(RoutineSchedulerTest, StoppingRoutinesMidPassBesideOrIncludingTheRunningOne) {
  for (bool self : {false, true}) {
    Restart();
    J j;
    Host& victim = NewHost("victim");
    Host& a = NewHost("a");
    const Time* t = &engine().time();
    victim.StartRoutine(Every(j, "before", 5, nullptr, t));
    a.StartRoutine(Every(j, "keep1", 5, nullptr, t));
    // Parked in the middle on purpose: the victim has one routine before it and one after it, and
    // a has a second routine of its own.
    a.StartRoutine(Stopper(j, victim.gameObject(), self ? &a.gameObject() : nullptr));
    victim.StartRoutine(Every(j, "after", 5, nullptr, t));
    Host& c = NewHost("c");
    c.StartRoutine(Every(j, "keep2", 5, nullptr, t));
    Step();
    // "before0" ran ahead of the stop, while "after" lost its turn in the same pass. Names and
    // counters run together: "keep10" is "keep1" with counter 0.
    EXPECT_EQ(j, (J{"before0", "keep10", "stop", "keep20"}));
    j.clear();
    Step();
    // When a switches itself off, its other routine keep1 ends as well, which leaves keep2 on the
    // untouched host c.
    EXPECT_EQ(j, self ? J{"keep21"} : (J{"keep11", "never", "keep21"}));
    Step(10);
    EXPECT_EQ(engine().routines().parkedCount(), 0u);
  }
}

Routine StartThenStopChild(J& j, Host& other) {
  co_await WaitForSeconds{0};
  other.StartRoutine(Every(j, "child", 3, nullptr, nullptr));
  other.StartRoutine(Every(j, "child2", 3, nullptr, nullptr));
  other.gameObject().SetActive(false);  // stops the arrivals
  other.gameObject().SetActive(true);
  // Started after the object is active again, so unlike child and child2 it must survive. It waits
  // for the next frame and writes "child30", the name followed by counter 0.
  other.StartRoutine(Every(j, "child3", 1, nullptr, nullptr));
  j.push_back("done");
}

TEST_F(RoutineSchedulerTest, RoutinesStartedAndStoppedWithinOnePassNeverRun) {
  J j;
  Host& a = NewHost();
  Host& b = NewHost();
  a.StartRoutine(StartThenStopChild(j, b));
  Step();
  EXPECT_EQ(j, (J{"done"}));
  Step();
  EXPECT_EQ(j, (J{"done", "child30"}));
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

// With after = 1 it writes t0 in its first frame and throws in the second, that is, while the
// scheduler is resuming it.
Routine Thrower(J& j, int after) {
  for (int i = 0;; ++i) {
    co_await WaitForSeconds{0};
    if (i == after) throw std::runtime_error("boom");
    j.push_back("t" + std::to_string(i));
  }
}

// Throws before any wait. The co_return is not reached, but without a coroutine keyword this would
// be a plain function that throws when called, before StartRoutine is entered.
Routine ThrowAtStart() {
  throw std::runtime_error("at start");
  co_return;
}

TEST_F(RoutineSchedulerTest, AThrowingRoutineIsFreedAndTheOtherWaitsGoOn) {
  for (int hole : {0, 1}) {
    Restart();
    J j;
    Host& a = NewHost();
    Host& v = NewHost("v");
    v.StartRoutine(Every(j, "gone", 5, nullptr, nullptr));
    a.StartRoutine(Every(j, "x", 4, nullptr, nullptr));
    if (hole) v.gameObject().SetActive(false);  // leaves a hole first: the throw is past the gap
    a.StartRoutine(Thrower(j, 1));
    a.StartRoutine(Every(j, "y", 4, nullptr, nullptr));
    Step();
    // With the hole, "gone" was stopped before the first frame and writes nothing; the order of
    // the others stays the same.
    EXPECT_EQ(j, hole ? (J{"x0", "t0", "y0"}) : (J{"gone0", "x0", "t0", "y0"}));
    j.clear();
    // The thrower is freed and reported; the waits after it resume in the same pass.
    Step();
    EXPECT_EQ(j, hole ? (J{"x1", "y1"}) : (J{"gone1", "x1", "y1"}));
    // An exception thrown on resumption is reported as a fault that names the component type and
    // object, and does not come out of Step.
    EXPECT_EQ(EngineHost::TakeFaults(engine()),
              std::vector<std::string>{"a routine of Host on \"h\" failed: boom"});
    j.clear();
    Step();
    EXPECT_EQ(j, hole ? (J{"x2", "y2"}) : (J{"gone2", "x2", "y2"}));
    Step(10);
    EXPECT_EQ(engine().routines().parkedCount(), 0u);
  }
  // An exception before the first wait goes to the caller of StartRoutine instead, and nothing
  // stays parked.
  EXPECT_THROW(NewHost().StartRoutine(ThrowAtStart()), std::runtime_error);
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

// A local that, as its routine's frame is freed, starts a routine on `restart` and stops
// every routine of `stop` (either may be null).
struct OnFree {
  J& j;
  Host* restart;
  Host* stop;
  // Runs while the scheduler is freeing routines, so both calls re-enter it in the middle of a
  // stop.
  ~OnFree() {
    j.push_back("freed");
    if (restart) restart->StartRoutine(Every(j, "restarted", 3, nullptr, nullptr));
    if (stop) stop->StopAllRoutines();
  }
};

Routine ParkedWith(J& j, Host* restart, Host* stop) {
  // Built before the wait, so it lives in the parked routine's frame and is destroyed when that
  // frame is freed.
  OnFree local{j, restart, stop};
  co_await WaitForSeconds{1000};
}

TEST_F(RoutineSchedulerTest, StoppingAnOwnerStopsWhatTheFreedFramesStartOnIt) {
  J j;
  Host& a = NewHost("a");
  Host& b = NewHost("b");
  a.StartRoutine(ParkedWith(j, &a, nullptr));
  a.StartRoutine(ParkedWith(j, nullptr, &b));
  a.StartRoutine(Every(j, "a", 3, nullptr, nullptr));
  b.StartRoutine(Every(j, "b", 3, nullptr, nullptr));
  b.StartRoutine(ParkedWith(j, &a, nullptr));  // freed by a's local: restarts on a again
  Step();
  // Drops the entries a0 and b0 of the first frame, so that just what the stop causes is counted.
  j.clear();
  // This one call sets off a chain. The first freed frame starts a routine on a; the second stops
  // b, whose parked frame is freed in turn and starts another on a. Both new routines must be
  // stopped by the same call. Three frames write "freed", and no "restarted" entry may follow.
  a.StopAllRoutines();
  EXPECT_EQ(j, (J{"freed", "freed", "freed"}));
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
  Step(4);
  EXPECT_EQ(j.size(), 3u);  // nothing of a's or b's ran again
  // The owner can still be used after such a stop: a new routine starts and runs as usual.
  a.StartRoutine(Every(j, "after", 1, nullptr, nullptr));
  Step();
  EXPECT_EQ(j.back(), "after0");
}

// Routines wait on random kinds, start routines, stop hosts. Checks that a stopped
// routine never resumes, a timed wait never resumes in the frame it began, and never early.
struct Workout {
  std::mt19937 rng{12345};  // mt19937 is the same sequence on every standard library
  std::vector<Host*> hosts;
  // Holds the routines that may still resume. An id enters before its routine starts, and leaves
  // when the routine finishes or just before its host is switched off.
  std::map<int, Host*> live;  // routine id -> host
  int next = 0;
  int resumes = 0;
  Engine* e = nullptr;
};

Routine Wild(Workout& c, int id, int steps) {
  for (int s = 0; s < steps; ++s) {
    const int kind = static_cast<int>(c.rng() % 6);
    // Gives 0, 0.7, 1.4 or 2.1 frames of 1/60 s, so the nonzero waits fall due between frames and
    // not on one.
    const double secs = (c.rng() % 4) * (1.0 / 60.0) * 0.7;
    const std::int64_t parkedFrame = c.e->time().frameCount();
    // Realtime waits are measured on the unscaled clock, the other kinds on game time.
    const double t0 = kind == 1 ? c.e->time().realtimeSinceStartup() : c.e->time().time();
    switch (kind) {
      case 0: co_await WaitForSeconds{secs}; break;
      case 1: co_await WaitForSecondsRealtime{secs}; break;
      case 2: co_await NextFrame{}; break;
      case 3: co_await WaitForEndOfFrame{}; break;
      case 4: {
        // The target is 0, 1 or 2 frames ahead. With 0 the condition already holds and there is no
        // wait, so this kind is left out of the later-frame check below, as is the end of the
        // frame.
        const std::int64_t until = parkedFrame + static_cast<std::int64_t>(c.rng() % 3);
        Engine* e = c.e;
        co_await WaitUntil{[e, until] { return e->time().frameCount() >= until; }};
        break;
      }
      default: co_await WaitForSeconds{0}; break;
    }
    EXPECT_TRUE(c.live.count(id)) << "stopped routine resumed";
    ++c.resumes;
    if (kind == 0 || kind == 1 || kind == 2 || kind == 5) {
      EXPECT_GT(c.e->time().frameCount(), parkedFrame);
    }
    if (kind == 0 || kind == 1 || kind == 5) {
      const double now = kind == 1 ? c.e->time().realtimeSinceStartup() : c.e->time().time();
      const double want = kind == 5 ? t0 : t0 + secs;
      // The small margin absorbs rounding in the summed frame times.
      EXPECT_GE(now + 1e-9, want);
      const double prev = now - 1.0 / 60.0;
      // If the frame before this one also came after the parking frame, the wait must not have
      // been due in it. A wait of 1.4 frames resumes in the second frame: the first, at 1.0, was
      // still too early.
      if (c.e->time().frameCount() - 1 > parkedFrame) {
        EXPECT_LT(prev + 1e-9, want) << "late";
      }
    }
    if (kind == 2) {
      EXPECT_EQ(c.e->time().frameCount(), parkedFrame + 1);
    }
    const int act = static_cast<int>(c.rng() % 10);
    if (act == 0 && c.next < 20000) {
      Host* h = c.hosts[c.rng() % c.hosts.size()];
      if (h->gameObject().activeSelf()) {
        const int nid = c.next++;
        // Entered before the start, because a routine given zero steps finishes inside
        // StartRoutine and erases its id there.
        c.live[nid] = h;
        h->StartRoutine(Wild(c, nid, static_cast<int>(c.rng() % 20)));
      }
    } else if (act == 1) {
      Host* h = c.hosts[c.rng() % c.hosts.size()];
      // The ids of the host are removed before it is switched off, so that any of its routines
      // that still resumes fails the check above.
      for (auto it = c.live.begin(); it != c.live.end();) {
        if (it->second == h) it = c.live.erase(it); else ++it;
      }
      // The running routine's own id is gone if the host picked was its own, and then it must not
      // get past its next wait.
      const bool self = !c.live.count(id);
      h->gameObject().SetActive(false);
      h->gameObject().SetActive(true);
      if (self) {
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after stopping itself";
      }
    }
  }
  c.live.erase(id);
}

TEST_F(RoutineSchedulerTest, RandomWorkoutNeverResumesStoppedEarlyOrLate) {
  Workout c;
  c.e = &engine();
  for (int i = 0; i < 12; ++i) c.hosts.push_back(&NewHost());
  for (int f = 0; f < 400; ++f) {
    for (int k = 0; k < 3; ++k) {
      Host* h = c.hosts[c.rng() % c.hosts.size()];
      const int nid = c.next++;
      c.live[nid] = h;
      h->StartRoutine(Wild(c, nid, static_cast<int>(c.rng() % 30)));
    }
    Step();
    // Ends the workout at the first failure, so that one mistake does not fill the output for the
    // remaining frames.
    if (::testing::Test::HasFailure()) break;
  }
  // Ids leave the map on finishing and on being stopped, so what remains must match the parked
  // routines exactly: none leaked and none lost.
  EXPECT_EQ(engine().routines().parkedCount(), c.live.size());
  EXPECT_GT(c.resumes, 1000);
}

}  // namespace
}  // namespace mf

/*
 * Checks when routines and delayed calls resume, in what order, and what ends them. A routine runs
 * at once up to its first wait and is then parked; Step and Run move the clock on and resume those
 * that are due. Tests record progress in a journal or in counters captured by reference, then
 * compare them frame by frame. Many finish by checking that nothing is parked, so a routine that
 * is stopped but not freed also fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "hook_recorder.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

using testing::Journal;
using testing::JournalTest;

// Owns the routines and delayed calls of these tests.
struct Host : Component {};

// Waits once and then calls back. The wait and the callback are taken by value, so they are kept
// in the routine's frame and outlive the caller's expression.
template <class Wait>
Routine AfterWait(Wait wait, std::function<void()> then) {
  co_await wait;
  then();
}

class RoutineTest : public JournalTest {
 protected:
  Host& NewHost(GameObject* parent = nullptr) {
    return engine().CreateGameObject("host", parent).AddComponent<Host>();
  }
  // The unscaled clock, used to time waits whose game time runs slowly or stands still.
  double RealNow() { return engine().time().realtimeSinceStartup(); }
};

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  using Starter = std::function<void(Host&, std::function<void()>)>;
  const Starter scaledWait = [](Host& h, std::function<void()> done) {
    h.StartRoutine(AfterWait(WaitForSeconds{1}, std::move(done)));
  };
  const Starter realWait = [](Host& h, std::function<void()> done) {
    h.StartRoutine(AfterWait(WaitForSecondsRealtime{1}, std::move(done)));
  };
  const Starter delayedCall = [](Host& h, std::function<void()> done) {
    h.Invoke(std::move(done), 1);
  };
  struct Case {
    const char* name;
    float timeScale;
    Starter start;
    double runSeconds;
    // At a scale of 0.001 one game second takes 1000 real seconds, hence the run of 1001; at a
    // scale of 0 game time stands still and a scaled wait does not end.
    std::optional<double> resumesAtRealSeconds;  // nullopt: never
  };
  const Case cases[] = {
      {"WaitForSeconds{1} at 1", 1, scaledWait, 3, 1},
      {"WaitForSeconds{1} at 0.001", 0.001f, scaledWait, 1001, 1000},
      {"Invoke(1) at 0.001", 0.001f, delayedCall, 1001, 1000},
      {"WaitForSecondsRealtime{1} at 0.001", 0.001f, realWait, 3, 1},
      {"WaitForSeconds{1} at 0", 0, scaledWait, 10, std::nullopt},
      {"WaitForSecondsRealtime{1} at 0", 0, realWait, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case starts the clock at zero, so the time of resumption can be
    // compared directly with the expected one.
    Restart();
    engine().time().SetTimeScale(c.timeScale);
    std::optional<double> resumedAt;
    c.start(NewHost(), [&] { resumedAt = RealNow(); });
    Run(c.runSeconds);
    if (!c.resumesAtRealSeconds) {
      EXPECT_FALSE(resumedAt);
      continue;
    }
    ASSERT_TRUE(resumedAt);
    // The first frame at or past the wake time: never early, at most one frame late.
    EXPECT_GE(*resumedAt, *c.resumesAtRealSeconds - 1e-6);
    EXPECT_LT(*resumedAt, *c.resumesAtRealSeconds + kStep + 1e-6);
  }
}

Routine Phases(Journal& journal) {
  journal.push_back("begin");
  co_await NextFrame{};
  journal.push_back("next frame");
  co_await WaitForEndOfFrame{};
  journal.push_back("end of frame");
  co_await NextFrame{};
  journal.push_back("next frame");
}

TEST_F(RoutineTest, ATimeScaleThatIsNotAFiniteNonNegativeNumberIsRefused) {
  Host& host = NewHost();
  int resumed = 0;
  // A probe for the clock: it would resume early if an infinite scale were taken over.
  host.StartRoutine(AfterWait(WaitForSeconds{1000}, [&] { ++resumed; }));
  engine().time().SetTimeScale(0.5f);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), -1.0f}) {
    SCOPED_TRACE(bad);
    // Counted before each attempt, so that each bad value must add exactly one error.
    const std::size_t errors = engine().log().ErrorCount();
    engine().time().SetTimeScale(bad);
    EXPECT_EQ(engine().log().ErrorCount(), errors + 1);
    EXPECT_EQ(engine().time().timeScale(), 0.5f);
    // One frame for each bad value, four in all, which gives the 4 * kStep * 0.5 of game time
    // checked below.
    Step();
  }
  EXPECT_TRUE(engine().log().Contains("the time scale nan is refused; it stays 0.5"));
  // The clock went on at the old scale: the long wait is still ahead.
  EXPECT_NEAR(engine().time().time(), 4 * kStep * 0.5, 1e-9);
  EXPECT_EQ(resumed, 0);
  // Zero is a valid scale, which stops game time; just values below it are refused.
  engine().time().SetTimeScale(0);
  EXPECT_EQ(engine().time().timeScale(), 0.0f);
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateAndEndOfFrameLaterInTheSameFrame) {
  GameObject& o = engine().CreateGameObject("o");
  Record(o, "a");
  Host& host = o.AddComponent<Host>();
  Step();
  // Empties the journal of the start-up entries, so that the comparisons below begin with the
  // routine.
  Take();
  host.StartRoutine(Phases(journal));
  EXPECT_EQ(Take(), (Journal{"begin"}));  // runs at once up to its first wait
  Step();
  // The first frame passes two waits: the routine resumes after the update, parks again for the
  // end of the frame and is resumed once more before Step returns.
  EXPECT_EQ(Take(), (Journal{"a.Update", "next frame", "end of frame"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Update", "next frame"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Update"}));
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

Routine DestroyOwnObjectThenWaitForEndOfFrame(GameObject& self, Journal& journal) {
  co_await NextFrame{};
  // The destroy is carried out at the end of the frame, so the routine goes on past this call and
  // can still park.
  self.engine().Destroy(&self);
  journal.push_back("destroy asked");
  co_await WaitForEndOfFrame{};
  // Reads the object after the destroy was asked for. That is valid because end-of-frame routines
  // run before the objects are removed.
  journal.push_back(self.destroyPending() ? "end of frame, object still there" : "not pending");
  co_await NextFrame{};
  journal.push_back("resumed after the destroy");
}

TEST_F(RoutineTest, EndOfFrameRunsBeforeTheDeferredDestroysAndTheDestroyEndsTheRoutine) {
  GameObject& o = engine().CreateGameObject("o");
  Record(o, "a");
  Host& host = o.AddComponent<Host>();
  Step();
  Take();
  host.StartRoutine(DestroyOwnObjectThenWaitForEndOfFrame(o, journal));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Update", "destroy asked", "end of frame, object still there",
                             "a.OnDisable", "a.OnDestroy"}));
  Step(3);
  // The last wait went with the object, so its entry does not appear in later frames.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstRoutinesPhaseItHolds) {
  Host& host = NewHost();
  bool ready = false;
  int resumed = 0;
  host.StartRoutine(AfterWait(WaitUntil{[&] { return ready; }}, [&] { ++resumed; }));
  Step(5);
  EXPECT_EQ(resumed, 0);
  ready = true;
  // Setting the flag does not resume anything by itself; the condition is looked at again in the
  // next frame.
  EXPECT_EQ(resumed, 0);
  Step();
  EXPECT_EQ(resumed, 1);
  // Already true: no wait at all.
  host.StartRoutine(AfterWait(WaitUntil{[] { return true; }}, [&] { ++resumed; }));
  // No Step in between: the routine ran to its end inside StartRoutine.
  EXPECT_EQ(resumed, 2);
}

// A condition that owns a string, and one that owns nothing to destroy.
struct OwnsAName {
  std::string name;
  bool operator()() const { return !name.empty(); }
};
struct OwnsNothing {
  bool operator()() const { return true; }
};
// True if a wait can be awaited as a temporary; the one below asks the same for a named variable.
template <class W>
concept AwaitableUnnamed = requires(Routine::promise_type& p, W w) { p.await_transform(std::move(w)); };
template <class W>
concept AwaitableNamed = requires(Routine::promise_type& p, W& w) { p.await_transform(w); };
// The build refuses the temporary that GCC 12 would destroy twice, and only that one.
static_assert(!AwaitableUnnamed<WaitUntil<OwnsAName>>);
static_assert(AwaitableNamed<WaitUntil<OwnsAName>>);
// A condition with nothing to destroy may still be written directly inside the co_await.
static_assert(AwaitableUnnamed<WaitUntil<OwnsNothing>>);

// The name is copied into the routine, while called and answered are references and must outlive
// it. It answers once when its name is called and again when the call changes.
Routine WaitForName(std::string name, const std::string& called, std::vector<std::string>& answered) {
  // Long enough to live on the heap, so a second destruction would be a double free.
  const std::string expected = name + " of the fen, long enough to leave the small buffer";
  auto calledOut = WaitUntil{[expected, &called] { return called == expected; }};
  // Awaited through a variable because the condition owns a string, and a temporary of that kind
  // is refused at compile time.
  co_await calledOut;
  answered.push_back(name);
  // The same rule for a std::function, which owns its target and so has something to destroy as
  // well.
  auto again = WaitUntil{std::function<bool()>([expected, &called] { return called != expected; })};
  co_await again;
  answered.push_back(name + " again");
}

TEST_F(RoutineTest, ANamedConditionMayOwnStrings) {
  Host& host = NewHost();
  std::string called;
  std::vector<std::string> answered;
  host.StartRoutine(WaitForName("heron", called, answered));
  host.StartRoutine(WaitForName("otter", called, answered));
  Step(2);
  called = "otter of the fen, long enough to leave the small buffer";
  Step();
  EXPECT_EQ(answered, (std::vector<std::string>{"otter"}));
  // This one change satisfies two conditions: heron hears its name, and otter sees that the call
  // is no longer its own. Heron began waiting first, so it answers first.
  called = "heron of the fen, long enough to leave the small buffer";
  Step();
  EXPECT_EQ(answered, (std::vector<std::string>{"otter", "heron", "otter again"}));
  // One still waits when its object goes: its condition is freed once, with it.
  called.clear();
  Step();
  // The cleared call also releases heron's second wait, which makes four answers in all.
  EXPECT_EQ(answered.size(), 4u);
  // Parked with a long string in its condition and never called, so destroying the host has to
  // free a condition that is still waiting.
  host.StartRoutine(WaitForName("stoat", called, answered));
  engine().Destroy(&host.gameObject());
  Step();
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

TEST_F(RoutineTest, RoutinesAndDelayedCallsEndWithTheirOwnersObject) {
  struct Objects {
    GameObject& parent;
    GameObject& object;
    Host& host;
  };
  struct Case {
    const char* name;
    std::function<void(Engine&, Objects&)> end;
    // Whether the ending action also stops the pending work. Of the cases below, just disabling
    // the component leaves it running.
    bool ends;
  };
  const Case cases[] = {
      {"object destroyed", [](Engine& e, Objects& o) { e.Destroy(&o.object); }, true},
      {"parent destroyed", [](Engine& e, Objects& o) { e.Destroy(&o.parent); }, true},
      {"component destroyed", [](Engine& e, Objects& o) { e.Destroy(&o.host); }, true},
      {"object deactivated and reactivated",
       [](Engine&, Objects& o) {
         o.object.SetActive(false);
         o.object.SetActive(true);
       },
       true},
      {"parent deactivated and reactivated",
       [](Engine&, Objects& o) {
         o.parent.SetActive(false);
         o.parent.SetActive(true);
       },
       true},
      {"component disabled, then its object deactivated",
       [](Engine&, Objects& o) {
         // The component is already disabled when its object goes off. Its pending work must end
         // all the same and not return when both are switched on again.
         o.host.SetEnabled(false);
         o.object.SetActive(false);
         o.object.SetActive(true);
         o.host.SetEnabled(true);
       },
       true},
      {"component disabled only", [](Engine&, Objects& o) { o.host.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    for (const bool delayedCall : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (delayedCall ? ", delayed call" : ", routine"));
      Restart();
      GameObject& parent = engine().CreateGameObject("parent");
      GameObject& object = engine().CreateGameObject("object", &parent);
      Objects objects{parent, object, object.AddComponent<Host>()};
      // Some cases destroy the host, after which the plain reference must not be used; the Ref
      // tells whether it is still there.
      Ref<Host> host(&objects.host);
      int fired = 0;
      if (delayedCall) {
        objects.host.Invoke([&] { ++fired; }, 0.5);
      } else {
        objects.host.StartRoutine(AfterWait(WaitForSeconds{0.5}, [&] { ++fired; }));
      }
      // Gets the wait under way before the ending action, still well short of its 0.5 s.
      Step();
      c.end(engine(), objects);
      Run(1);
      EXPECT_EQ(fired, c.ends ? 0 : 1);
      // Holds in both outcomes: ended work has been freed, and work left running has finished
      // within the second.
      EXPECT_EQ(engine().routines().parkedCount(), 0u);
      if (host) {
        EXPECT_FALSE(host->IsInvoking());
      }
    }
  }
}

template <class Wait>
Routine SwitchOwnObjectOff(GameObject& self, int& reached, Wait wait) {
  co_await NextFrame{};
  ++reached;
  self.SetActive(false);
  ++reached;  // the rest of this step still runs
  co_await wait;
  ++reached;  // never: the routine ended with its object
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectIsNotResumedAgain) {
  struct Case {
    const char* name;
    // Builds the routine for a given object and counter, so that one test body serves each kind of
    // wait.
    std::function<Routine(GameObject&, int&)> make;
  };
  const Case cases[] = {
      {"NextFrame", [](GameObject& o, int& r) { return SwitchOwnObjectOff(o, r, NextFrame{}); }},
      {"WaitForSeconds{0}",
       [](GameObject& o, int& r) { return SwitchOwnObjectOff(o, r, WaitForSeconds{0}); }},
      {"WaitForSecondsRealtime{0}",
       [](GameObject& o, int& r) { return SwitchOwnObjectOff(o, r, WaitForSecondsRealtime{0}); }},
      {"WaitForEndOfFrame",
       [](GameObject& o, int& r) { return SwitchOwnObjectOff(o, r, WaitForEndOfFrame{}); }},
      {"WaitUntil",
       [](GameObject& o, int& r) {
         // The condition has to be false: one that already holds would not wait at all, and the
         // last count would be reached.
         return SwitchOwnObjectOff(o, r, WaitUntil{[] { return false; }});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GameObject& o = engine().CreateGameObject("o");
    Host& host = o.AddComponent<Host>();
    int reached = 0;
    host.StartRoutine(c.make(o, reached));
    Step(3);
    // Two counts come from the single resumption, one on each side of the switch-off; a third
    // would mean that the last wait resumed.
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(engine().routines().parkedCount(), 0u);
    // Switching the object on again must not bring the ended routine back.
    o.SetActive(true);
    Step(3);
    EXPECT_EQ(reached, 2);
  }
}

// Deactivates `other` when it resumes.
Routine SwitchOff(GameObject& other, Journal& journal, const char* name) {
  co_await WaitForSeconds{0.1};
  journal.push_back(name);
  other.SetActive(false);
}

Routine Note(Journal& journal, const char* name, double seconds) {
  co_await WaitForSeconds{seconds};
  journal.push_back(name);
}

TEST_F(RoutineTest, StoppingRoutinesParkedBesideTheOneRunningKeepsThemFromRunning) {
  GameObject& a = engine().CreateGameObject("a");
  GameObject& b = engine().CreateGameObject("b");
  Host& ha = a.AddComponent<Host>();
  Host& hb = b.AddComponent<Host>();
  // Parked around a's routine, before and after it: due earlier, with it, and later.
  hb.StartRoutine(Note(journal, "b, due earlier", 0.05));
  hb.StartRoutine(Note(journal, "b, due with a, parked before it", 0.1));
  hb.StartRoutine(Note(journal, "b, due later, parked before a", 0.5));
  ha.StartRoutine(SwitchOff(b, journal, "a"));
  hb.StartRoutine(Note(journal, "b, due with a, parked after it", 0.1));
  hb.StartRoutine(Note(journal, "b, due later, parked after a", 0.5));
  Run(1);
  // At 0.1 s three routines are due. The one parked before a's runs, then a's switches b off, and
  // the one parked after it loses its turn in the same pass. Both 0.5 s waits end with them.
  EXPECT_EQ(Take(), (Journal{"b, due earlier", "b, due with a, parked before it", "a"}));
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

Routine TwoSteps(Journal& journal, const char* name, double first, double second) {
  co_await WaitForSeconds{first};
  co_await WaitForSeconds{second};
  journal.push_back(name);
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInTheOrderTheyBeganWaiting) {
  Host& host = NewHost();
  // Its two half-second waits add up to the one second of the others, so all three fall due
  // together. Parked anew at 0.5 s it would come last if waiting again cost it its place.
  host.StartRoutine(TwoSteps(journal, "parked first, again at 0.5 s", 0.5, 0.5));
  host.StartRoutine(Note(journal, "parked second", 1));
  host.StartRoutine(Note(journal, "parked third", 1));
  Run(2);
  // Waiting again on the same kind keeps the first routine's place.
  EXPECT_EQ(Take(), (Journal{"parked first, again at 0.5 s", "parked second", "parked third"}));
}

TEST_F(RoutineTest, StoppingRoutinesKeepsDelayedCallsAndCancellingCallsKeepsRoutines) {
  Host& host = NewHost();
  int routine = 0;
  int call = 0;
  auto arm = [&] {
    host.StartRoutine(AfterWait(WaitForSeconds{0.5}, [&] { ++routine; }));
    host.Invoke([&] { ++call; }, 0.5);
  };
  arm();
  // Stops the routine just armed but not the delayed call, which fires during the run below.
  host.StopAllRoutines();
  EXPECT_TRUE(host.IsInvoking());
  Run(1);
  EXPECT_EQ(routine, 0);
  EXPECT_EQ(call, 1);
  EXPECT_FALSE(host.IsInvoking());
  arm();
  // The reverse: the call is dropped and the routine finishes. The totals become 1 and 1, since
  // each of them was stopped once.
  host.CancelInvoke();
  EXPECT_FALSE(host.IsInvoking());
  Run(1);
  EXPECT_EQ(routine, 1);
  EXPECT_EQ(call, 1);
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
  GameObject& o = engine().CreateGameObject("sleeper");
  Host& host = o.AddComponent<Host>();
  o.SetActive(false);
  int ran = 0;
  host.StartRoutine(AfterWait(NextFrame{}, [&] { ++ran; }));
  host.Invoke([&] { ++ran; }, 0);
  // One error for the refused routine and one for the refused call. Neither is kept back to start
  // when the object becomes active.
  EXPECT_EQ(engine().log().ErrorCount(), 2u);
  o.SetActive(true);
  Step(3);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

// A routine local that, as it is destroyed, notes whether its owner is still alive.
struct OwnerCheck {
  // Turns false once the owner is destroyed, so the destructor can tell which of the two went
  // first.
  Ref<Component> owner;
  std::vector<bool>* seen;
  ~OwnerCheck() { seen->push_back(static_cast<bool>(owner)); }
};

Routine ParkedWithLocal(Component* owner, std::vector<bool>* seen) {
  // Built in place with no temporary copy, so its destructor adds one entry for each routine.
  OwnerCheck check{Ref<Component>(owner), seen};
  co_await WaitForSeconds{1000};
}

TEST_F(RoutineTest, TearingTheEngineDownFreesParkedRoutinesBeforeTheirOwners) {
  // Declared in the test and not in the engine, because the destructors write to it while the old
  // engine is being taken down.
  std::vector<bool> ownerAliveAtFree;
  for (int i = 0; i < 2; ++i) {
    Host& host = NewHost();
    host.StartRoutine(ParkedWithLocal(&host, &ownerAliveAtFree));
  }
  Step();
  Restart();  // the old engine goes with its routines still parked
  // One entry per routine, both true: each frame was freed while its owner still existed. A false
  // would mean that routine locals can outlive the component they refer to.
  EXPECT_EQ(ownerAliveAtFree, (std::vector<bool>{true, true}));
}

// Fills a local buffer with `mark`, waits `frames` frames, and counts the buffer if nothing
// wrote over it meanwhile. The buffer lives in the routine's frame.
template <std::size_t Bytes>
Routine HoldBuffer(unsigned char mark, int frames, int& intact) {
  std::array<unsigned char, Bytes> buffer;
  buffer.fill(mark);
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  // The buffer is read back after the last wait. A byte that differs from the mark means that
  // another routine's frame was laid over this one.
  if (std::all_of(buffer.begin(), buffer.end(), [mark](unsigned char b) { return b == mark; })) {
    ++intact;
  }
}

TEST_F(RoutineTest, FramesOfEverySizeKeepTheirLocalsWhileOthersComeAndGo) {
  Host& host = NewHost();
  int intact = 0;
  int started = 0;
  // Small, middling, large and very large frames, freed at staggered times, so that each wave
  // reuses the storage of routines that ended while others of every size are still parked.
  const std::function<Routine(unsigned char, int)> sizes[] = {
      [&](unsigned char m, int f) { return HoldBuffer<8>(m, f, intact); },
      [&](unsigned char m, int f) { return HoldBuffer<120>(m, f, intact); },
      [&](unsigned char m, int f) { return HoldBuffer<450>(m, f, intact); },
      [&](unsigned char m, int f) { return HoldBuffer<3000>(m, f, intact); },
  };
  for (int wave = 0; wave < 4; ++wave) {
    for (int i = 0; i < 48; ++i) {
      // Marks run from 0 to 191 over the four waves, so no two routines share one and an overlap
      // shows. Waits of 1 to 5 frames against four sizes give each size each length within 20
      // starts.
      host.StartRoutine(sizes[i % 4](static_cast<unsigned char>(started++), 1 + i % 5));
    }
    // Two frames end the routines with one or two waits, so the next wave starts among frames just
    // freed and others still parked.
    Step(2);
  }
  // The longest wait is five frames, so six are enough for the last wave to finish.
  Step(6);
  EXPECT_EQ(intact, started);
  EXPECT_EQ(engine().routines().parkedCount(), 0u);
}

}  // namespace
}  // namespace mf

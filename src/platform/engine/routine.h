#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/frame_pool.h"
#include "platform/engine/time.h"

namespace mf {

class Component;

// The waits a routine can co_await (nothing else can be awaited in one):
//
// co_await WaitForSeconds{s}: resumes once s seconds of scaled game time have passed, never in
// the frame it began (WaitForSeconds{0} resumes in the next frame). With a time scale of 0 it
// never resumes; under 0.001 it takes a thousand times longer.
struct WaitForSeconds {
  double seconds;
};
// co_await WaitForSecondsRealtime{s}: resumes once s seconds of real time have passed, never in
// the frame it began.
struct WaitForSecondsRealtime {
  double seconds;
};
// co_await NextFrame{}: resumes in the next frame, after Update.
struct NextFrame {};
// co_await WaitForEndOfFrame{}: resumes at the end of this frame, after the routines phase
// and before deferred destroys.
struct WaitForEndOfFrame {};
// co_await WaitUntil{pred}: resumes at the first routines phase in which pred() is true;
// does not wait at all when it is already true. The routine keeps its own copy of pred.
//
// A condition that owns something with a destructor (a captured std::string, a
// std::function) must be named before it is awaited, and the build refuses it otherwise:
// GCC 12 destroys such a temporary of a co_await expression twice.
//   co_await WaitUntil{[this] { return ready; }};          // fine: nothing to destroy
//   auto arrived = WaitUntil{[name] { return Has(name); }};
//   co_await arrived;                                      // fine: named
template <class F>
struct WaitUntil {
  F condition;
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// A routine is a C++20 coroutine owned by a component and resumed by the engine.
// Write one as a member function returning Routine and start it with
// Component::StartRoutine; it runs at once up to its first wait:
//
//   Routine Splash::ShowLater() {
//     co_await WaitForSeconds{5};        // scaled game time
//     privacyPanel->SetActive(true);
//   }
//
// A routine ends when it returns, or when its owner's object is deactivated or destroyed
// (it is then abandoned at its current wait and its frame is freed).
class Routine {
 public:
  // What a routine last suspended on; None before its first wait and once it has ended. A wait
  // only records itself in the routine, and the scheduler parks the routine when the resume
  // that reached the wait returns: a routine that waits on the same kind again stays in place.
  enum class Wait : std::uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame, Condition };

  // WaitUntil's awaiter: it does not suspend when the condition already holds.
  struct ConditionCheck {
    bool holds;
    bool await_ready() const noexcept { return holds; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  // The coroutine's promise: what the scheduler keeps of a routine inside its frame. It is
  // small on purpose, since every resume touches the frame (see RoutineScheduler).
  struct promise_type {
    // The wait it suspended on, for the scheduler to park it by: a timed wait's length, or a
    // copy of a WaitUntil's condition. The scheduler takes the copy (and frees it, if the
    // routine was stopped) as soon as the resume that reached the wait returns, so a later
    // wait may simply overwrite it, and the promise needs no destructor: a frame whose
    // promise has none is freed by a plain jump, which keeps every resume a leaf call.
    union {
      double seconds = 0;
      std::function<bool()>* condition;
    };
    Wait wait = Wait::None;
    bool cancelled : 1 = false;  // stopped while it ran: freed once it suspends
    bool running : 1 = false;    // being resumed outside a timed pass
    bool parked : 1 = false;     // on a wait list (or the arrivals of a pass) at `slot`
    bool arrived : 1 = false;    // parked among the arrivals of the pass running now
    std::uint32_t slot = 0;
    Component* owner = nullptr;
    // The owner's other live routines: a list through the frames, headed in the component, so
    // that stopping them visits only those and touches no table shared by every owner.
    promise_type* prevOwned = nullptr;
    promise_type* nextOwned = nullptr;

    // Frames live packed side by side, not scattered over the heap among the objects the
    // game allocates: every resume reads its frame (see FramePool).
    static void* operator new(std::size_t bytes) { return FramePool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { FramePool::Free(frame, bytes); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      wait = Wait::None;
      return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w) noexcept {
      wait = Wait::Scaled;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) noexcept {
      wait = Wait::Realtime;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) noexcept {
      wait = Wait::NextFrame;
      return {};
    }
    std::suspend_always await_transform(WaitForEndOfFrame) noexcept {
      wait = Wait::EndOfFrame;
      return {};
    }
    template <class F>
    ConditionCheck await_transform(const WaitUntil<F>& w) {
      // A routine stopped while it ran goes no further, even past a condition that holds.
      if (!cancelled && w.condition()) return {true};
      condition = new std::function<bool()>(w.condition);
      wait = Wait::Condition;
      return {false};
    }
    // A temporary condition that owns something with a destructor: name it first (see
    // WaitUntil), as GCC 12 would destroy it twice.
    template <class F>
      requires(!std::is_trivially_destructible_v<F>)
    ConditionCheck await_transform(WaitUntil<F>&& w) = delete;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Hands the coroutine to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Owns every parked routine, delayed call and posted engine callback; the engine drives it.
class RoutineScheduler {
 public:
  // Told of a routine, condition, delayed call or post that threw while the engine resumed or
  // called it: `what` says which ("a routine", "a delayed call", ...), `owner` is its
  // component (nullptr for a post). The thrower is dropped and the phase goes on.
  using FaultHandler =
      std::function<void(const Component* owner, std::string_view what, std::exception_ptr error)>;

  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  // Frees every routine still parked.
  ~RoutineScheduler();

  // Frees every parked routine (its locals destroyed now) and drops every delayed call and
  // post; the engine calls it before it frees its objects.
  void Clear();

  void SetFaultHandler(FaultHandler handler) { onFault_ = std::move(handler); }

  // Runs `routine` for `owner` up to its first wait. An exception thrown by the routine
  // propagates from here, and the routine is freed.
  void Start(Component* owner, Routine routine);
  // Ends every routine and delayed call of `owner`. Costs in proportion to that owner's
  // routines, however many others are parked.
  void StopAll(Component* owner);
  // Ends every routine of `owner`, keeping its delayed calls.
  void StopRoutines(Component* owner);

  // Calls `call` after `seconds` of scaled game time, unless `owner` goes first.
  void Invoke(Component* owner, std::function<void()> call, double seconds);
  void CancelInvoke(Component* owner);
  bool IsInvoking(const Component* owner) const;

  // Engine-level callback (services): runs in the routines phase of a later frame, once
  // `realSeconds` of real time have passed. Never runs inside the call that posted it.
  void Post(std::function<void()> call, double realSeconds = 0);

  // The engine's routines phase, once per frame: due time waits, next-frame waits, conditions,
  // delayed calls and posts, in that order. Waits of one kind due in the same phase resume in
  // the order their routines began waiting on that kind: a routine that waits on the same kind
  // again keeps its place, one that comes to it from another kind of wait (or from its start)
  // joins the end. A routine, condition or call that throws is freed and reported to the fault
  // handler, and the phase goes on with the others.
  void RunDue();
  // The engine's end-of-frame phase; throwers are handled as in RunDue.
  void RunEndOfFrame();

  // Routines parked now, on any wait.
  std::size_t parkedCount() const;

 private:
  using Handle = Routine::Handle;
  // A parked routine with its wake time, kept beside the handle so that a pass over waits
  // that are not due reads the list alone, not every routine's frame.
  struct Parked {
    Handle h;
    double wake;
  };
  // The routines parked on one kind of wait, in the order they began waiting on it. A routine
  // that leaves leaves a hole; the list closes its holes once they are half of it, so that
  // leaving costs the same however long the list is.
  struct WaitList {
    std::vector<Parked> entries;
    std::size_t holes = 0;
    // entries[freshFrom...] were parked in frame freshFrame: a wait never ends in the frame it
    // began.
    std::int64_t freshFrame = -1;
    std::size_t freshFrom = 0;
  };
  struct Conditional {
    Handle h;
    std::function<bool()> condition;
    std::int64_t frame;
  };
  struct Delayed {
    Component* owner;
    double due;
    std::int64_t frame;
    std::function<void()> call;
  };
  void Resume(Handle h);
  // Resumes a routine already taken off its wait, reporting what it throws.
  void ResumeParked(Handle h);
  // Parks, or frees, a routine whose resume just returned.
  void Settle(Handle h);
  void Append(WaitList& list, Handle h, double wake);
  // Frees a routine no longer on any wait.
  void Finish(Handle h);
  // Joins `p` to, or takes it off, its owner's list of routines.
  static void Link(Routine::promise_type& p);
  static void Unlink(Routine::promise_type& p);
  // Takes a parked routine off its wait list.
  void Unpark(Routine::promise_type& p);
  void Cancel(Component* owner, bool routines, bool delayed);
  void Report(const Component* owner, std::string_view what, std::exception_ptr error);
  template <Routine::Wait kKind>
  void RunTimed(WaitList& list, double now);
  // Ends the pass over `list`: adds the arrivals and closes the holes when they are many.
  void EndPass(WaitList& list);
  void LeaveHole(WaitList& list, Parked& entry);
  void Compact(WaitList& list);

  const Time& time_;
  WaitList scaled_, real_, nextFrame_, endOfFrame_;
  std::vector<Conditional> conditions_;
  std::vector<Delayed> delayed_, posts_;
  // The list a timed pass is running over, and the routines parked on it meanwhile: they join
  // it once the pass ends, so that its storage stays put while the pass runs.
  WaitList* passing_ = nullptr;
  std::vector<Parked> arrivals_;
  // The routine a timed pass is resuming now; it keeps its slot in the list while it runs.
  Handle resuming_;
  FaultHandler onFault_;
};

}  // namespace mf

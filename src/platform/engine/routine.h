#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/time.h"

namespace mf {

class Component;
class RoutineScheduler;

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
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    bool cancelled = false;
    promise_type* outer = nullptr;  // the routine running when this one was resumed
    // The parked wait: kept here rather than in the waiting list, so the list is only
    // handles and a resume touches little memory besides the routine's own frame.
    double wake = 0;
    std::int64_t parkedFrame = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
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

// co_await WaitForSeconds{s}: resumes once s seconds of scaled game time have passed.
// With a time scale of 0 it never resumes; under 0.001 it takes a thousand times longer.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{s}: resumes once s seconds of real time have passed.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame, after Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitForEndOfFrame{}: resumes at the end of this frame, after the routines phase
// and before deferred destroys.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{pred}: resumes at the first routines phase in which pred() is true;
// does not wait at all when it is already true.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Owns every parked routine, delayed call and posted engine callback; the engine drives it.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  // Frees every routine still parked.
  ~RoutineScheduler();

  // Runs `routine` for `owner` up to its first wait.
  void Start(Component* owner, Routine routine);
  // Ends every routine and delayed call of `owner`.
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

  // The engine's routines phase: due time waits, next-frame waits, conditions, delayed calls
  // and posts, in that order. Waits of one kind due in the same phase resume in the order
  // they were parked.
  void RunDue();
  // The engine's end-of-frame phase.
  void RunEndOfFrame();

  std::size_t parkedCount() const;

  // Used by the awaitables.
  void ParkScaled(Routine::Handle h, double seconds);
  void ParkRealtime(Routine::Handle h, double seconds);
  void ParkNextFrame(Routine::Handle h);
  void ParkEndOfFrame(Routine::Handle h);
  void ParkCondition(Routine::Handle h, std::function<bool()> condition);

 private:
  // A parked routine; its wake time and frame are in its promise.
  struct Parked {
    Routine::Handle h;
  };
  struct Conditional {
    Routine::Handle h;
    std::function<bool()> condition;
    std::int64_t frame;
  };
  struct Delayed {
    Component* owner;
    double due;
    std::int64_t frame;
    std::function<void()> call;
  };

  // A routine stopped while it ran does not park again.
  static bool Parkable(Routine::Handle h) { return !h.promise().cancelled; }
  static void Append(std::vector<Parked>& list, Routine::Handle h, double wake, std::int64_t frame);
  static void AppendGrowing(std::vector<Parked>& list, Routine::Handle h, double wake,
                            std::int64_t frame);
  void Resume(Routine::Handle h);
  void Finish(Routine::Handle h);
  void Cancel(Component* owner, bool routines, bool delayed);
  void RunTimed(std::vector<Parked>& list, double now);

  const Time& time_;
  std::vector<Parked> scaled_, real_, nextFrame_, endOfFrame_;
  std::vector<Conditional> conditions_;
  std::vector<Delayed> delayed_, posts_;
  // The due waits of the timed list being run, and those found not due after its first resume.
  std::vector<Parked> inFlight_, late_;
  // The routine running now; through `outer`, each routine that resumed it.
  Routine::promise_type* running_ = nullptr;
  std::unordered_map<const Component*, int> routineCount_, invokeCount_;
};

// Parking a timed wait is inline: resuming routines is the engine's hot path.
inline void RoutineScheduler::Append(std::vector<Parked>& list, Routine::Handle h, double wake,
                                     std::int64_t frame) {
  h.promise().wake = wake;
  h.promise().parkedFrame = frame;
  // Checked first, the growing path stays out of line, out of every routine's resume code.
  if (list.size() != list.capacity()) [[likely]] {
    list.push_back({h});
  } else {
    AppendGrowing(list, h, wake, frame);
  }
}
inline void RoutineScheduler::ParkScaled(Routine::Handle h, double seconds) {
  if (Parkable(h)) Append(scaled_, h, time_.time() + seconds, time_.frameCount());
}
inline void RoutineScheduler::ParkRealtime(Routine::Handle h, double seconds) {
  if (Parkable(h)) Append(real_, h, time_.realtimeSinceStartup() + seconds, time_.frameCount());
}
inline void RoutineScheduler::ParkNextFrame(Routine::Handle h) {
  if (Parkable(h)) Append(nextFrame_, h, 0, time_.frameCount());
}
inline void RoutineScheduler::ParkEndOfFrame(Routine::Handle h) {
  if (Parkable(h)) Append(endOfFrame_, h, 0, time_.frameCount());
}

inline void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkScaled(h, seconds);
}
inline void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkRealtime(h, seconds);
}
inline void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkNextFrame(h);
}
inline void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkEndOfFrame(h);
}

}  // namespace mf

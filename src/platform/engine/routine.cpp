#include "platform/engine/routine.h"

#include <algorithm>

#include "platform/engine/time.h"

namespace mf {
namespace {
// Waits compare against running sums of 1/60 s steps; the slack keeps a 1 s wait from
// slipping a frame on rounding.
constexpr double kSlack = 1e-9;

template <class T>
void EraseEmpty(std::vector<T>& list) {
  std::erase_if(list, [](const T& e) { return !e.h; });
}
}  // namespace

void Routine::promise_type::unhandled_exception() { throw; }

void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkCondition(h, condition);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto* list : {&scaled_, &real_, &nextFrame_, &endOfFrame_, &inFlight_, &late_}) {
    for (auto& p : *list) {
      if (p.h) p.h.destroy();
    }
  }
  for (auto& c : conditions_) {
    if (c.h) c.h.destroy();
  }
}

void RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  h.promise().scheduler = this;
  h.promise().owner = owner;
  ++routineCount_[owner];
  Resume(h);
}

void RoutineScheduler::Resume(Routine::Handle h) {
  Routine::promise_type& p = h.promise();
  Routine::promise_type* const outer = running_;
  p.outer = outer;
  running_ = &p;
  h.resume();
  running_ = outer;
  // A routine that ended, or was stopped while it ran, did not park again.
  if (h.done() || p.cancelled) Finish(h);
}

void RoutineScheduler::Finish(Routine::Handle h) {
  auto it = routineCount_.find(h.promise().owner);
  if (it != routineCount_.end() && --it->second == 0) routineCount_.erase(it);
  h.destroy();
}

void RoutineScheduler::ParkCondition(Routine::Handle h, std::function<bool()> condition) {
  if (Parkable(h)) conditions_.push_back({h, std::move(condition), time_.frameCount()});
}

void RoutineScheduler::AppendGrowing(std::vector<Parked>& list, Routine::Handle h, double wake,
                                     std::int64_t frame) {
  h.promise().wake = wake;
  h.promise().parkedFrame = frame;
  list.push_back({h});
}

void RoutineScheduler::RunTimed(std::vector<Parked>& list, double now) {
  const std::int64_t frame = time_.frameCount();
  const double limit = now + kSlack;
  // Waits parked in this frame are for later frames.
  auto due = [&](const Parked& p) {
    const Routine::promise_type& r = p.h.promise();
    return r.parkedFrame < frame && r.wake <= limit;
  };
  // In most frames most waits are not due: find the first entry to act on (a due wait, or the
  // hole a stopped routine left) before moving anything.
  const std::size_t n = list.size();
  std::size_t first = 0;
  while (first < n && list[first].h && !due(list[first])) ++first;
  if (first == n) return;

  // The entries from `first` on go in flight, and the list is rebuilt to end as it always has:
  // the waits not yet due, in order, then the routines that parked while this ran, in the order
  // they parked. Resumed routines park on `list` itself, so a wait found not yet due after the
  // first resume waits in late_ and joins the list ahead of them at the end.
  if (first == 0) {
    inFlight_.swap(list);
  } else {
    inFlight_.assign(list.begin() + static_cast<std::ptrdiff_t>(first), list.end());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(first), list.end());
  }
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t parkedFrom = kNone;  // where the routines parked during this run begin in `list`
  auto settle = [&] {
    inFlight_.clear();
    if (late_.empty()) return;
    const auto at =
        parkedFrom == kNone ? list.end() : list.begin() + static_cast<std::ptrdiff_t>(parkedFrom);
    list.insert(at, late_.begin(), late_.end());
    late_.clear();
  };
  // Nothing adds to inFlight_ while it runs, so its storage stays put; stopping a routine (from
  // one resumed here) only leaves a hole in it.
  Parked* p = inFlight_.data();
  Parked* const end = p + inFlight_.size();
  Routine::promise_type* const running = running_;
  try {
    for (; p != end; ++p) {
      if (!p->h) continue;
      if (!due(*p)) {
        (parkedFrom == kNone ? list : late_).push_back(*p);
        p->h = {};
        continue;
      }
      if (parkedFrom == kNone) parkedFrom = list.size();
      Resume(std::exchange(p->h, {}));
    }
  } catch (...) {
    // A routine threw out of its body: the waits not reached yet stay parked.
    running_ = running;
    for (++p; p != end; ++p) {
      if (p->h) late_.push_back(*p);
    }
    settle();
    throw;
  }
  settle();
}

void RoutineScheduler::RunDue() {
  RunTimed(scaled_, time_.time());
  RunTimed(real_, time_.realtimeSinceStartup());
  RunTimed(nextFrame_, 0);

  const std::int64_t frame = time_.frameCount();
  const std::size_t nc = conditions_.size();
  for (std::size_t i = 0; i < nc; ++i) {
    if (!conditions_[i].h || conditions_[i].frame >= frame) continue;
    // A copy: the condition may start routines that grow conditions_.
    const auto condition = conditions_[i].condition;
    if (!condition()) continue;
    // The condition may have stopped this very routine.
    if (!conditions_[i].h) continue;
    Routine::Handle h = std::exchange(conditions_[i].h, {});
    Resume(h);
  }
  EraseEmpty(conditions_);

  auto runCalls = [&](std::vector<Delayed>& list, double now, bool owned) {
    const std::size_t n = list.size();
    bool ran = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!list[i].call) {
        ran = true;  // a cancelled call left a hole
        continue;
      }
      if (list[i].frame >= frame || list[i].due > now + kSlack) continue;
      auto call = std::exchange(list[i].call, nullptr);
      if (owned) {
        auto it = invokeCount_.find(list[i].owner);
        if (it != invokeCount_.end() && --it->second == 0) invokeCount_.erase(it);
      }
      ran = true;
      call();
    }
    if (ran) std::erase_if(list, [](const Delayed& d) { return !d.call; });
  };
  runCalls(delayed_, time_.time(), true);
  runCalls(posts_, time_.realtimeSinceStartup(), false);
}

void RoutineScheduler::RunEndOfFrame() {
  // Waits that begin during this phase park past n and belong to the next frame's end.
  const std::size_t n = endOfFrame_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (endOfFrame_[i].h) Resume(std::exchange(endOfFrame_[i].h, {}));
  }
  EraseEmpty(endOfFrame_);
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> call, double seconds) {
  ++invokeCount_[owner];
  delayed_.push_back({owner, time_.time() + seconds, time_.frameCount(), std::move(call)});
}

void RoutineScheduler::Post(std::function<void()> call, double realSeconds) {
  posts_.push_back(
      {nullptr, time_.realtimeSinceStartup() + realSeconds, time_.frameCount(), std::move(call)});
}

bool RoutineScheduler::IsInvoking(const Component* owner) const {
  return invokeCount_.contains(owner);
}

void RoutineScheduler::StopAll(Component* owner) { Cancel(owner, true, true); }
void RoutineScheduler::StopRoutines(Component* owner) { Cancel(owner, true, false); }
void RoutineScheduler::CancelInvoke(Component* owner) { Cancel(owner, false, true); }

void RoutineScheduler::Cancel(Component* owner, bool routines, bool delayed) {
  if (routines && routineCount_.contains(owner)) {
    for (Routine::promise_type* p = running_; p; p = p->outer) {
      if (p->owner == owner) p->cancelled = true;
    }
    auto drop = [&](Routine::Handle& h) {
      if (h && h.promise().owner == owner) Finish(std::exchange(h, {}));
    };
    for (auto* list : {&scaled_, &real_, &nextFrame_, &endOfFrame_, &inFlight_, &late_}) {
      for (auto& p : *list) drop(p.h);
    }
    for (auto& c : conditions_) drop(c.h);
  }
  if (delayed && invokeCount_.contains(owner)) {
    for (auto& d : delayed_) {
      if (d.owner == owner) d.call = nullptr;
    }
    invokeCount_.erase(owner);
  }
}

std::size_t RoutineScheduler::parkedCount() const {
  auto live = [](const auto& list) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return bool(e.h); }));
  };
  return live(scaled_) + live(real_) + live(nextFrame_) + live(endOfFrame_) + live(inFlight_) +
         live(late_) + live(conditions_);
}

}  // namespace mf

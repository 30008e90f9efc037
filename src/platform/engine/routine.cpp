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

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkScaled(h, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkRealtime(h, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->ParkNextFrame(h); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkEndOfFrame(h);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ParkCondition(h, condition);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto* list : {&scaled_, &real_, &nextFrame_, &endOfFrame_}) {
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
  running_.push_back(h);
  h.promise().running = true;
  h.resume();
  h.promise().running = false;
  running_.pop_back();
  // A routine that ended, or was stopped while it ran, did not park again.
  if (h.done() || h.promise().cancelled) Finish(h);
}

void RoutineScheduler::Finish(Routine::Handle h) {
  auto it = routineCount_.find(h.promise().owner);
  if (it != routineCount_.end() && --it->second == 0) routineCount_.erase(it);
  h.destroy();
}

bool RoutineScheduler::Parkable(Routine::Handle h) { return !h.promise().cancelled; }

void RoutineScheduler::ParkScaled(Routine::Handle h, double seconds) {
  if (Parkable(h)) scaled_.push_back({h, time_.time() + seconds, time_.frameCount()});
}
void RoutineScheduler::ParkRealtime(Routine::Handle h, double seconds) {
  if (Parkable(h)) real_.push_back({h, time_.realtimeSinceStartup() + seconds, time_.frameCount()});
}
void RoutineScheduler::ParkNextFrame(Routine::Handle h) {
  if (Parkable(h)) nextFrame_.push_back({h, 0, time_.frameCount()});
}
void RoutineScheduler::ParkEndOfFrame(Routine::Handle h) {
  if (Parkable(h)) endOfFrame_.push_back({h, 0, time_.frameCount()});
}
void RoutineScheduler::ParkCondition(Routine::Handle h, std::function<bool()> condition) {
  if (Parkable(h)) conditions_.push_back({h, std::move(condition), time_.frameCount()});
}

void RoutineScheduler::RunTimed(std::vector<Parked>& list, double now) {
  const std::int64_t frame = time_.frameCount();
  // Routines resumed here park again at the end of `list`; only the first n are ours.
  const std::size_t n = list.size();
  bool resumedAny = false;
  for (std::size_t i = 0; i < n; ++i) {
    Parked& p = list[i];
    if (!p.h) {
      resumedAny = true;  // a stopped routine left a hole
      continue;
    }
    if (p.frame >= frame || p.wake > now + kSlack) continue;
    Routine::Handle h = std::exchange(p.h, {});
    resumedAny = true;
    Resume(h);  // may reallocate `list`: p is not used after this
  }
  if (resumedAny) EraseEmpty(list);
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
    for (auto h : running_) {
      if (h.promise().owner == owner) h.promise().cancelled = true;
    }
    auto drop = [&](Routine::Handle& h) {
      if (h && h.promise().owner == owner) Finish(std::exchange(h, {}));
    };
    for (auto* list : {&scaled_, &real_, &nextFrame_, &endOfFrame_}) {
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
  return live(scaled_) + live(real_) + live(nextFrame_) + live(endOfFrame_) + live(conditions_);
}

}  // namespace mf

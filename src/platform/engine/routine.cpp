#include "platform/engine/routine.h"

#include <algorithm>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace mf {
namespace {
// Waits compare against running sums of 1/60 s steps; the slack keeps a 1 s wait from
// slipping a frame on rounding.
constexpr double kSlack = 1e-9;
}  // namespace

void Routine::promise_type::unhandled_exception() { throw; }

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // A frame's locals may start or stop routines as they go; repeat until nothing is left.
  while (true) {
    std::vector<Handle> frames;
    for (WaitList* list : {&scaled_, &real_, &nextFrame_, &endOfFrame_}) {
      for (const Parked& e : list->entries) {
        if (e.h) frames.push_back(e.h);
      }
      list->entries.clear();
      list->holes = 0;
    }
    for (const Parked& e : arrivals_) {
      if (e.h) frames.push_back(e.h);
    }
    arrivals_.clear();
    for (auto& c : conditions_) {
      if (c.h) frames.push_back(c.h);
    }
    for (Handle h : frames) h.promise().parked = false;
    conditions_.clear();
    std::vector<Delayed> calls;
    calls.swap(delayed_);
    calls.insert(calls.end(), std::make_move_iterator(posts_.begin()),
                 std::make_move_iterator(posts_.end()));
    posts_.clear();
    if (frames.empty() && calls.empty()) break;
    for (Handle h : frames) Finish(h);
    calls.clear();  // a call's captures may hold anything
  }
  scaled_.freshFrame = real_.freshFrame = nextFrame_.freshFrame = endOfFrame_.freshFrame = -1;
}

void RoutineScheduler::Start(Component* owner, Routine routine) {
  Handle h = routine.Release();
  if (!h) return;
  Routine::promise_type& p = h.promise();
  p.owner = owner;
  Link(p);
  Resume(h);
}

void RoutineScheduler::Resume(Handle h) {
  Routine::promise_type& p = h.promise();
  p.running = true;
  try {
    h.resume();
  } catch (...) {
    // It threw out of its body, and so ended.
    p.running = false;
    if (h.done()) Finish(h);
    throw;
  }
  p.running = false;
  Settle(h);
}

void RoutineScheduler::ResumeParked(Handle h) {
  h.promise().parked = false;
  const Component* owner = h.promise().owner;
  try {
    Resume(h);
  } catch (...) {
    Report(owner, "a routine", std::current_exception());
  }
}

void RoutineScheduler::Settle(Handle h) {
  Routine::promise_type& p = h.promise();
  std::unique_ptr<std::function<bool()>> condition;
  if (p.wait == Routine::Wait::Condition) condition.reset(std::exchange(p.condition, nullptr));
  // A routine that ended, or was stopped while it ran, does not park again.
  if (p.cancelled || h.done()) {
    Finish(h);
    return;
  }
  // A timed wait counts from the clock as the routine saw it: the clocks move only between
  // frames.
  switch (p.wait) {
    case Routine::Wait::Scaled:
      Append(scaled_, h, time_.time() + p.seconds);
      break;
    case Routine::Wait::Realtime:
      Append(real_, h, time_.realtimeSinceStartup() + p.seconds);
      break;
    case Routine::Wait::NextFrame:
      Append(nextFrame_, h, 0);
      break;
    case Routine::Wait::EndOfFrame:
      Append(endOfFrame_, h, 0);
      break;
    case Routine::Wait::Condition:
      p.parked = true;
      p.arrived = false;
      p.slot = static_cast<std::uint32_t>(conditions_.size());
      conditions_.push_back({h, std::move(*condition), time_.frameCount()});
      break;
    case Routine::Wait::None:
      break;  // not reached: a routine can only suspend on a wait, or end
  }
}

void RoutineScheduler::Append(WaitList& list, Handle h, double wake) {
  Routine::promise_type& p = h.promise();
  p.parked = true;
  if (&list == passing_) {
    p.arrived = true;
    p.slot = static_cast<std::uint32_t>(arrivals_.size());
    arrivals_.push_back({h, wake});
    return;
  }
  p.arrived = false;
  const std::int64_t frame = time_.frameCount();
  if (list.freshFrame != frame) {
    list.freshFrame = frame;
    list.freshFrom = list.entries.size();
  }
  p.slot = static_cast<std::uint32_t>(list.entries.size());
  list.entries.push_back({h, wake});
}

void RoutineScheduler::Finish(Handle h) {
  Unlink(h.promise());
  h.destroy();
}

void RoutineScheduler::Link(Routine::promise_type& p) {
  Routine::promise_type*& first = p.owner->routines_;
  p.prevOwned = nullptr;
  p.nextOwned = first;
  if (first) first->prevOwned = &p;
  first = &p;
}

void RoutineScheduler::Unlink(Routine::promise_type& p) {
  if (p.prevOwned) {
    p.prevOwned->nextOwned = p.nextOwned;
  } else {
    p.owner->routines_ = p.nextOwned;
  }
  if (p.nextOwned) p.nextOwned->prevOwned = p.prevOwned;
  p.prevOwned = p.nextOwned = nullptr;
}

void RoutineScheduler::Unpark(Routine::promise_type& p) {
  p.parked = false;
  if (p.arrived) {
    arrivals_[p.slot].h = {};
    return;
  }
  switch (p.wait) {
    case Routine::Wait::Scaled:
      LeaveHole(scaled_, scaled_.entries[p.slot]);
      break;
    case Routine::Wait::Realtime:
      LeaveHole(real_, real_.entries[p.slot]);
      break;
    case Routine::Wait::NextFrame:
      LeaveHole(nextFrame_, nextFrame_.entries[p.slot]);
      break;
    case Routine::Wait::EndOfFrame:
      LeaveHole(endOfFrame_, endOfFrame_.entries[p.slot]);
      break;
    case Routine::Wait::Condition:
      conditions_[p.slot].h = {};
      break;
    case Routine::Wait::None:
      break;
  }
}

void RoutineScheduler::Report(const Component* owner, std::string_view what,
                              std::exception_ptr error) {
  if (onFault_) onFault_(owner, what, error);
}

void RoutineScheduler::LeaveHole(WaitList& list, Parked& entry) {
  entry.h = {};
  ++list.holes;
}

// One pass over `list` resumes its due waits in place: a wait not yet due and a routine that
// waits again on kKind keep their places, the routines that ended, threw or moved to another
// wait leave holes, and those parked on it meanwhile (by routines these started, say) join the
// end once the pass is over, so the list's storage stays put while the pass runs. A routine
// being resumed keeps its slot (resuming_ names it), so that stopping it then only flags it.
template <Routine::Wait kKind>
void RoutineScheduler::RunTimed(WaitList& list, double now) {
  const double limit = now + kSlack;
  const std::size_t n = list.entries.size();
  // entries[fresh...] were parked in this frame and so are for later frames.
  const std::size_t fresh = list.freshFrame == time_.frameCount() ? std::min(list.freshFrom, n) : n;
  passing_ = &list;
  Parked* const entries = list.entries.data();
  for (std::size_t i = 0; i < fresh; ++i) {
    Parked& e = entries[i];
    if (!e.h || e.wake > limit) continue;
    Handle h = e.h;  // not const: a C++ library may take resume() as non-const
    Routine::promise_type& p = h.promise();
    resuming_ = h;
    try {
      h.resume();
    } catch (...) {
      // It threw out of its body, and so ended.
      resuming_ = {};
      LeaveHole(list, e);
      const Component* owner = p.owner;
      Finish(h);
      Report(owner, "a routine", std::current_exception());
      continue;
    }
    resuming_ = {};
    if (p.wait != kKind || p.cancelled) [[unlikely]] {
      LeaveHole(list, e);
      p.parked = false;
      Settle(h);
      continue;
    }
    if constexpr (kKind != Routine::Wait::NextFrame) e.wake = now + p.seconds;
  }
  EndPass(list);
}

void RoutineScheduler::EndPass(WaitList& list) {
  passing_ = nullptr;
  if (!arrivals_.empty()) {
    const std::int64_t frame = time_.frameCount();
    if (list.freshFrame != frame) {
      list.freshFrame = frame;
      list.freshFrom = list.entries.size();
    }
    for (const Parked& e : arrivals_) {
      if (!e.h) continue;  // stopped after it arrived
      Routine::promise_type& p = e.h.promise();
      p.arrived = false;
      p.slot = static_cast<std::uint32_t>(list.entries.size());
      list.entries.push_back(e);
    }
    arrivals_.clear();
  }
  if (list.holes * 2 > list.entries.size()) Compact(list);
}

void RoutineScheduler::Compact(WaitList& list) {
  std::vector<Parked>& entries = list.entries;
  std::size_t kept = 0, freshFrom = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].h) continue;
    if (i < list.freshFrom) ++freshFrom;
    entries[i].h.promise().slot = static_cast<std::uint32_t>(kept);
    entries[kept++] = entries[i];
  }
  entries.resize(kept);
  list.freshFrom = freshFrom;
  list.holes = 0;
}

void RoutineScheduler::RunDue() {
  RunTimed<Routine::Wait::Scaled>(scaled_, time_.time());
  RunTimed<Routine::Wait::Realtime>(real_, time_.realtimeSinceStartup());
  RunTimed<Routine::Wait::NextFrame>(nextFrame_, 0);

  const std::int64_t frame = time_.frameCount();
  const std::size_t nc = conditions_.size();
  for (std::size_t i = 0; i < nc; ++i) {
    if (!conditions_[i].h || conditions_[i].frame >= frame) continue;
    // A copy: the condition may start routines that grow conditions_.
    const auto condition = conditions_[i].condition;
    bool holds = false;
    try {
      holds = condition();
    } catch (...) {
      // A condition that throws ends its routine.
      if (const Handle h = std::exchange(conditions_[i].h, {})) {
        const Component* owner = h.promise().owner;
        h.promise().parked = false;
        Finish(h);
        Report(owner, "a routine's condition", std::current_exception());
      }
      continue;
    }
    // The condition may have stopped this very routine.
    if (!holds || !conditions_[i].h) continue;
    ResumeParked(std::exchange(conditions_[i].h, {}));
  }
  std::erase_if(conditions_, [](const Conditional& c) { return !c.h; });
  for (std::size_t i = 0; i < conditions_.size(); ++i) {
    conditions_[i].h.promise().slot = static_cast<std::uint32_t>(i);
  }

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
      const Component* owner = list[i].owner;
      if (owned) --list[i].owner->pendingInvokes_;
      ran = true;
      try {
        call();
      } catch (...) {
        Report(owner, owned ? "a delayed call" : "a posted call", std::current_exception());
      }
    }
    if (ran) std::erase_if(list, [](const Delayed& d) { return !d.call; });
  };
  runCalls(delayed_, time_.time(), true);
  runCalls(posts_, time_.realtimeSinceStartup(), false);
}

void RoutineScheduler::RunEndOfFrame() {
  // Waits that begin during this phase park past n and belong to the next frame's end.
  std::vector<Parked>& entries = endOfFrame_.entries;
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries[i].h) ResumeParked(std::exchange(entries[i].h, {}));
  }
  std::erase_if(entries, [](const Parked& e) { return !e.h; });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].h.promise().slot = static_cast<std::uint32_t>(i);
  }
  endOfFrame_.holes = 0;
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> call, double seconds) {
  ++owner->pendingInvokes_;
  delayed_.push_back({owner, time_.time() + seconds, time_.frameCount(), std::move(call)});
}

void RoutineScheduler::Post(std::function<void()> call, double realSeconds) {
  posts_.push_back(
      {nullptr, time_.realtimeSinceStartup() + realSeconds, time_.frameCount(), std::move(call)});
}

bool RoutineScheduler::IsInvoking(const Component* owner) const {
  return owner->pendingInvokes_ > 0;
}

void RoutineScheduler::StopAll(Component* owner) { Cancel(owner, true, true); }
void RoutineScheduler::StopRoutines(Component* owner) { Cancel(owner, true, false); }
void RoutineScheduler::CancelInvoke(Component* owner) { Cancel(owner, false, true); }

void RoutineScheduler::Cancel(Component* owner, bool routines, bool delayed) {
  // Off their wait lists first, all of them, then their frames go: a frame's locals may start
  // or stop routines as they go, and routines of this owner they start are stopped too.
  while (routines) {
    Routine::promise_type* doomed = nullptr;  // a list through nextOwned, once unlinked
    for (Routine::promise_type* p = owner->routines_; p;) {
      Routine::promise_type* next = p->nextOwned;
      if (p->running || Handle::from_promise(*p) == resuming_) {
        p->cancelled = true;  // running now: freed when it suspends
      } else if (p->parked) {
        Unpark(*p);
        Unlink(*p);
        p->nextOwned = doomed;
        doomed = p;
      }  // else being freed already (Clear)
      p = next;
    }
    if (!doomed) break;
    while (doomed) {
      Routine::promise_type* next = doomed->nextOwned;
      Handle::from_promise(*doomed).destroy();
      doomed = next;
    }
  }
  if (delayed && owner->pendingInvokes_ > 0) {
    for (auto& d : delayed_) {
      if (d.owner == owner) d.call = nullptr;
    }
    owner->pendingInvokes_ = 0;
  }
}

std::size_t RoutineScheduler::parkedCount() const {
  std::size_t count = 0;
  for (const WaitList* list : {&scaled_, &real_, &nextFrame_, &endOfFrame_}) {
    count += static_cast<std::size_t>(
        std::count_if(list->entries.begin(), list->entries.end(),
                      [this](const Parked& e) { return e.h && e.h != resuming_; }));
  }
  count += static_cast<std::size_t>(
      std::count_if(arrivals_.begin(), arrivals_.end(), [](const Parked& e) { return bool(e.h); }));
  count += static_cast<std::size_t>(std::count_if(conditions_.begin(), conditions_.end(),
                                                  [](const Conditional& c) { return bool(c.h); }));
  return count;
}

}  // namespace mf

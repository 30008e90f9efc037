#include "platform/engine/routine.h"

#include <algorithm>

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
    for (auto* list :
         {&scaled_.handles, &real_.handles, &nextFrame_.handles, &endOfFrame_.handles, &arrivals_}) {
      for (Handle h : *list) {
        if (h) frames.push_back(h);
      }
      list->clear();
    }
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
  invokeCount_.clear();
  scaled_.freshFrame = real_.freshFrame = nextFrame_.freshFrame = endOfFrame_.freshFrame = -1;
}

void RoutineScheduler::Start(Component* owner, Routine routine) {
  Handle h = routine.Release();
  if (!h) return;
  Routine::promise_type& p = h.promise();
  p.owner = owner;
  p.clock = &time_;
  Routine::promise_type*& head = owned_[owner];
  p.ownerNext = head;
  if (head) head->ownerPrev = &p;
  head = &p;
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

void RoutineScheduler::Settle(Handle h) {
  Routine::promise_type& p = h.promise();
  // A routine that ended, or was stopped while it ran, does not park again.
  if (p.cancelled || h.done()) {
    Finish(h);
    return;
  }
  switch (p.wait) {
    case Routine::Wait::Scaled:
      Append(scaled_, h);
      break;
    case Routine::Wait::Realtime:
      Append(real_, h);
      break;
    case Routine::Wait::NextFrame:
      p.wake = 0;
      Append(nextFrame_, h);
      break;
    case Routine::Wait::EndOfFrame:
      p.wake = 0;
      Append(endOfFrame_, h);
      break;
    case Routine::Wait::Condition:
      p.parked = true;
      p.arrived = false;
      p.slot = conditions_.size();
      conditions_.push_back({h, *p.condition, time_.frameCount()});
      break;
    case Routine::Wait::None:
      break;  // not reached: a routine can only suspend on a wait, or end
  }
}

void RoutineScheduler::Append(WaitList& list, Handle h) {
  Routine::promise_type& p = h.promise();
  p.parked = true;
  if (&list == passing_) {
    p.arrived = true;
    p.slot = arrivals_.size();
    arrivals_.push_back(h);
    return;
  }
  p.arrived = false;
  const std::int64_t frame = time_.frameCount();
  if (list.freshFrame != frame) {
    list.freshFrame = frame;
    list.freshFrom = list.handles.size();
  }
  p.slot = list.handles.size();
  list.handles.push_back(h);
}

void RoutineScheduler::Finish(Handle h) {
  Routine::promise_type& p = h.promise();
  if (p.ownerPrev) {
    p.ownerPrev->ownerNext = p.ownerNext;
  } else if (p.ownerNext) {
    owned_[p.owner] = p.ownerNext;
  } else {
    owned_.erase(p.owner);
  }
  if (p.ownerNext) p.ownerNext->ownerPrev = p.ownerPrev;
  h.destroy();
}

void RoutineScheduler::Unpark(Routine::promise_type& p) {
  p.parked = false;
  if (p.arrived) {
    arrivals_[p.slot] = {};
    return;
  }
  switch (p.wait) {
    case Routine::Wait::Scaled:
      scaled_.handles[p.slot] = {};
      break;
    case Routine::Wait::Realtime:
      real_.handles[p.slot] = {};
      break;
    case Routine::Wait::NextFrame:
      nextFrame_.handles[p.slot] = {};
      break;
    case Routine::Wait::EndOfFrame:
      endOfFrame_.handles[p.slot] = {};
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

// One pass over `list` resumes its due waits and compacts it in place: a wait not yet due and a
// routine that waits again on kKind keep their places, the routines that ended, threw or moved
// to another wait leave, and those parked on it meanwhile (by routines these started, say) join
// the end. A routine being resumed keeps its slot (resuming_ names it), so that stopping it
// then only flags it.
template <Routine::Wait kKind>
void RoutineScheduler::RunTimed(WaitList& list, double now) {
  const double limit = now + kSlack;
  const std::size_t n = list.handles.size();
  // handles[fresh...] were parked in this frame and so are for later frames.
  const std::size_t fresh = list.freshFrame == time_.frameCount() ? std::min(list.freshFrom, n) : n;
  passing_ = &list;
  Handle* const first = list.handles.data();
  Handle* const end = first + fresh;
  // Resumes *slot if due; true when it stays on this list.
  auto visit = [&](Handle* slot) {
    const Handle h = *slot;
    if (!h) [[unlikely]] {
      return false;  // the hole a stopped routine left
    }
    Routine::promise_type& p = h.promise();
    if (p.wake <= limit) {
      resuming_ = h;
      try {
        h.resume();
      } catch (...) {
        // It threw out of its body, and so ended.
        resuming_ = {};
        *slot = {};
        const Component* owner = p.owner;
        Finish(h);
        Report(owner, "a routine", std::current_exception());
        return false;
      }
      if (p.wait != kKind || p.cancelled) [[unlikely]] {
        resuming_ = {};
        *slot = {};
        p.parked = false;
        Settle(h);
        return false;
      }
    }
    return true;
  };
  Handle* at = first;
  // Until the first entry leaves, every kept one is already in place.
  while (at != end && visit(at)) ++at;
  // Once an entry has left: [first, kept) are kept, [kept, at) empty.
  Handle* kept = at;
  if (at != end) {
    for (++at; at != end; ++at) {
      if (visit(at)) {
        *kept = std::exchange(*at, {});
        kept->promise().slot = static_cast<std::size_t>(kept - first);
        ++kept;
      }
    }
  }
  EndPass(list, static_cast<std::size_t>(kept - first), fresh);
}

void RoutineScheduler::EndPass(WaitList& list, std::size_t from, std::size_t to) {
  passing_ = nullptr;
  resuming_ = {};
  const std::int64_t frame = time_.frameCount();
  std::vector<Handle>& handles = list.handles;
  if (from != to) {
    handles.erase(handles.begin() + static_cast<std::ptrdiff_t>(from),
                  handles.begin() + static_cast<std::ptrdiff_t>(to));
    // The entries parked in this frame all lie past the gap.
    if (list.freshFrame == frame) list.freshFrom -= to - from;
    for (std::size_t i = from; i < handles.size(); ++i) {
      if (handles[i]) handles[i].promise().slot = i;
    }
  }
  if (arrivals_.empty()) return;
  if (list.freshFrame != frame) {
    list.freshFrame = frame;
    list.freshFrom = handles.size();
  }
  for (Handle h : arrivals_) {
    if (!h) continue;  // stopped after it arrived
    h.promise().arrived = false;
    h.promise().slot = handles.size();
    handles.push_back(h);
  }
  arrivals_.clear();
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
    const Handle h = std::exchange(conditions_[i].h, {});
    h.promise().parked = false;
    const Component* owner = h.promise().owner;
    try {
      Resume(h);
    } catch (...) {
      Report(owner, "a routine", std::current_exception());
    }
  }
  std::erase_if(conditions_, [](const Conditional& c) { return !c.h; });
  for (std::size_t i = 0; i < conditions_.size(); ++i) conditions_[i].h.promise().slot = i;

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
      if (owned) {
        auto it = invokeCount_.find(owner);
        if (it != invokeCount_.end() && --it->second == 0) invokeCount_.erase(it);
      }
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
  std::vector<Handle>& handles = endOfFrame_.handles;
  const std::size_t n = handles.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!handles[i]) continue;
    const Handle h = std::exchange(handles[i], {});
    h.promise().parked = false;
    const Component* owner = h.promise().owner;
    try {
      Resume(h);
    } catch (...) {
      Report(owner, "a routine", std::current_exception());
    }
  }
  std::erase_if(handles, [](Handle h) { return !h; });
  for (std::size_t i = 0; i < handles.size(); ++i) handles[i].promise().slot = i;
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
  if (routines) {
    auto head = [&]() -> Routine::promise_type* {
      auto it = owned_.find(owner);
      return it == owned_.end() ? nullptr : it->second;
    };
    for (Routine::promise_type* p = head(); p;) {
      const Handle h = Handle::from_promise(*p);
      if (p->running || h == resuming_) {
        p->cancelled = true;  // running now: freed when it suspends
        p = p->ownerNext;
      } else if (!p->parked) {
        p = p->ownerNext;  // being freed already (Clear)
      } else {
        Unpark(*p);
        Finish(h);
        // Its locals' destructors may have started or stopped routines: look again.
        p = head();
      }
    }
  }
  if (delayed && invokeCount_.contains(owner)) {
    for (auto& d : delayed_) {
      if (d.owner == owner) d.call = nullptr;
    }
    invokeCount_.erase(owner);
  }
}

std::size_t RoutineScheduler::parkedCount() const {
  std::size_t count = 0;
  for (const auto* list :
       {&scaled_.handles, &real_.handles, &nextFrame_.handles, &endOfFrame_.handles, &arrivals_}) {
    count += static_cast<std::size_t>(std::count_if(
        list->begin(), list->end(), [this](Handle h) { return h && h != resuming_; }));
  }
  count += static_cast<std::size_t>(std::count_if(conditions_.begin(), conditions_.end(),
                                                  [](const Conditional& c) { return bool(c.h); }));
  return count;
}

}  // namespace mf

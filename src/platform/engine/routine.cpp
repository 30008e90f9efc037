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
  h.promise().owner = owner;
  h.promise().clock = &time_;
  ++routineCount_[owner];
  Resume(h);
}

void RoutineScheduler::Resume(Handle h) {
  Routine::promise_type& p = h.promise();
  Running self{&p, running_};
  running_ = &self;
  try {
    h.resume();
  } catch (...) {
    // It threw out of its body, and so ended.
    running_ = self.outer;
    if (h.done()) Finish(h);
    throw;
  }
  running_ = self.outer;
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
      conditions_.push_back({h, *p.condition, time_.frameCount()});
      break;
    case Routine::Wait::None:
      break;  // not reached: a routine can only suspend on a wait, or end
  }
}

void RoutineScheduler::Append(WaitList& list, Handle h) {
  if (&list == passing_) {
    arrivals_.push_back(h);
    return;
  }
  const std::int64_t frame = time_.frameCount();
  if (list.freshFrame != frame) {
    list.freshFrame = frame;
    list.freshFrom = list.handles.size();
  }
  list.handles.push_back(h);
}

void RoutineScheduler::Finish(Handle h) {
  auto it = routineCount_.find(h.promise().owner);
  if (it != routineCount_.end() && --it->second == 0) routineCount_.erase(it);
  h.destroy();
}

// One pass over `list` resumes its due waits and compacts it in place: a wait not yet due and a
// routine that waits again on kKind keep their places, the routines that ended or moved to
// another wait leave, and those parked on it meanwhile (by routines these started, say) join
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
      h.resume();
      if (p.wait != kKind || p.cancelled) [[unlikely]] {
        resuming_ = {};
        *slot = {};
        Settle(h);
        return false;
      }
    }
    return true;
  };
  Handle* at = first;
  Handle* kept = nullptr;  // once an entry has left: [first, kept) are kept, [kept, at) empty
  try {
    // Until the first entry leaves, every kept one is already in place.
    while (at != end && visit(at)) ++at;
    kept = at;
    if (at != end) {
      for (++at; at != end; ++at) {
        if (visit(at)) *kept++ = std::exchange(*at, {});
      }
    }
  } catch (...) {
    // The routine at `at` threw out of its body, and so ended; the waits not reached stay parked.
    const Handle h = std::exchange(*at, {});
    if (h && h.done()) Finish(h);
    const auto r = static_cast<std::size_t>(at - first);
    EndPass(list, kept ? static_cast<std::size_t>(kept - first) : r, r + 1);
    throw;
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
  }
  if (arrivals_.empty()) return;
  if (list.freshFrame != frame) {
    list.freshFrame = frame;
    list.freshFrom = handles.size();
  }
  handles.insert(handles.end(), arrivals_.begin(), arrivals_.end());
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
    if (!condition()) continue;
    // The condition may have stopped this very routine.
    if (!conditions_[i].h) continue;
    Resume(std::exchange(conditions_[i].h, {}));
  }
  std::erase_if(conditions_, [](const Conditional& c) { return !c.h; });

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
  std::vector<Handle>& handles = endOfFrame_.handles;
  const std::size_t n = handles.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (handles[i]) Resume(std::exchange(handles[i], {}));
  }
  std::erase_if(handles, [](Handle h) { return !h; });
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
    // A routine running now is only flagged: it is freed when it suspends.
    for (Running* r = running_; r; r = r->outer) {
      if (r->promise->owner == owner) r->promise->cancelled = true;
    }
    auto drop = [&](Handle& h) {
      if (!h || h.promise().owner != owner) return;
      if (h == resuming_) {
        h.promise().cancelled = true;  // being resumed by the timed pass
      } else {
        Finish(std::exchange(h, {}));
      }
    };
    for (auto* list : {&scaled_.handles, &real_.handles, &nextFrame_.handles, &endOfFrame_.handles,
                       &arrivals_}) {
      for (Handle& h : *list) drop(h);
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

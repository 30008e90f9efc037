/*
 * Passes a component's requests on to its engine, reached through gameObject_, so the component
 * must be attached first. Enabling goes through Refresh, which runs the hooks; routines and
 * delayed calls go to the scheduler with this component as owner.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace mf {

Component::~Component() {
  if (!kindList_) return;
  // The last entry fills the gap, so leaving takes constant time: in [A, B, C], removing A gives
  // [C, B] and C's index becomes 0.
  std::vector<Component*>& list = *kindList_;
  Component* last = list.back();
  list[kindIndex_] = last;
  last->kindIndex_ = kindIndex_;
  list.pop_back();
}

Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Refresh reads enabled_ to choose the hook, so the flag is set first.
  engine().NoteHierarchyChange();
  engine().Refresh(*this);
}

bool Component::beingDestroyed() const { return dying_ || gameObject_->beingDestroyed(); }

void Component::StartRoutine(Routine routine) {
  if (beingDestroyed()) {
    engine().log().Error("a routine cannot start on \"" + name() + "\", which is being destroyed");
    return;
  }
  // Only the object's activity counts; a disabled component may still start routines.
  if (!gameObject_->activeInHierarchy()) {
    engine().log().Error("a routine cannot start on the inactive object \"" + name() + "\"");
    return;
  }
  engine().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { engine().routines().StopRoutines(this); }

void Component::Invoke(std::function<void()> call, double seconds) {
  if (beingDestroyed()) {
    engine().log().Error("a delayed call cannot start on \"" + name() + "\", which is being destroyed");
    return;
  }
  if (!gameObject_->activeInHierarchy()) {
    engine().log().Error("a delayed call cannot start on the inactive object \"" + name() + "\"");
    return;
  }
  engine().routines().Invoke(this, std::move(call), seconds);
}

void Component::CancelInvoke() { engine().routines().CancelInvoke(this); }
bool Component::IsInvoking() const { return engine().routines().IsInvoking(this); }

}  // namespace mf

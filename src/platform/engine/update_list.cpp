#include "platform/engine/update_list.h"

namespace mf {

void UpdateList::Add(Component& c, UpdateSlot& slot) {
  if (slot.index != UpdateSlot::kNone && slot.epoch == epoch_) {
    Component*& member = At(slot.index);
    if (member == &c) return;
    member = &c;  // back in the slot it left
    --holes_;
    return;
  }
  slot = {places(), epoch_};
  (running_ > 0 ? joining_ : members_).push_back(&c);
  slots_.push_back(&slot);
}

void UpdateList::Remove(Component& c, UpdateSlot& slot) {
  if (slot.index == UpdateSlot::kNone || slot.epoch != epoch_) return;
  Component*& member = At(slot.index);
  if (member != &c) return;
  member = nullptr;
  ++holes_;
}

void UpdateList::Settle() {
  // Places stay as they were: the joiners' slots already point past the members.
  members_.insert(members_.end(), joining_.begin(), joining_.end());
  joining_.clear();
  // A hole costs a run one skipped step, while closing the holes rewrites the slot of every
  // member after the first: they are closed once they make a quarter of the list, so a
  // frame that frees one animal among thousands does not touch all the others.
  if (holes_ == 0 || holes_ * 4 < members_.size()) return;
  // The slots left empty are given up: the next Add of their owners appends.
  ++epoch_;
  std::size_t j = 0;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (!members_[i]) continue;
    *slots_[i] = {j, epoch_};
    members_[j] = members_[i];
    slots_[j] = slots_[i];
    ++j;
  }
  members_.resize(j);
  slots_.resize(j);
  holes_ = 0;
}

}  // namespace mf

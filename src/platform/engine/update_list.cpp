#include "platform/engine/update_list.h"

namespace mf {

void UpdateList::Add(Component& c, UpdateSlot& slot) {
  if (slot.index != UpdateSlot::kNone && slot.epoch == epoch_) {
    Entry& e = entries_[slot.index];
    if (e.component == &c) return;
    e.component = &c;  // back in the slot it left
    --holes_;
    return;
  }
  slot = {entries_.size(), epoch_};
  entries_.push_back({&c, &slot});
}

void UpdateList::Remove(Component& c, UpdateSlot& slot) {
  if (slot.index == UpdateSlot::kNone || slot.epoch != epoch_) return;
  Entry& e = entries_[slot.index];
  if (e.component != &c) return;
  e.component = nullptr;
  ++holes_;
}

void UpdateList::Compact() {
  if (holes_ == 0) return;
  // The slots left empty are given up: the next Add of their owners appends.
  ++epoch_;
  std::size_t j = 0;
  for (const Entry& e : entries_) {
    if (!e.component) continue;
    *e.slot = {j, epoch_};
    entries_[j++] = e;
  }
  entries_.resize(j);
  holes_ = 0;
}

}  // namespace mf

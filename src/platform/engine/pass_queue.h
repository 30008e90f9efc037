#pragma once

#include <utility>
#include <vector>

namespace mf {

// A queue that a pass drains while the pass may queue more (Start hooks that build, OnDestroy
// hooks that destroy). Take() hands the pass what is queued and leaves the queue empty for
// what the pass adds; Give() hands the drained storage back, so once a queue has been as long
// as it gets, queuing allocates nothing. Passes may nest: a nested Take() gets storage of its
// own, and the larger storage is the one kept.
template <class T>
class PassQueue {
 public:
  void push(T item) { items_.push_back(std::move(item)); }
  bool empty() const { return items_.empty(); }
  // Drops what is queued; the storage stays for reuse.
  void clear() { items_.clear(); }

  // What is queued, in order; the queue is empty afterwards.
  std::vector<T> Take() {
    std::vector<T> taken = std::move(spare_);
    taken.clear();
    taken.swap(items_);
    return taken;
  }
  // Returns the storage of what Take() handed out, once the pass is done with it.
  void Give(std::vector<T>&& drained) {
    drained.clear();
    if (drained.capacity() > spare_.capacity()) spare_ = std::move(drained);
  }

 private:
  std::vector<T> items_;
  std::vector<T> spare_;
};

}  // namespace mf

#pragma once

#include <utility>
#include <vector>

namespace mf {

// A queue that a pass drains while the pass may queue more (Start hooks that build, OnDestroy
// hooks that destroy). Drain() hands the pass what is queued, leaves the queue empty for what
// the pass adds, and keeps the drained storage, so once a queue has been as long as it gets,
// queuing allocates nothing. Passes may nest: a nested Drain() gets storage of its own, and
// the larger storage is the one kept.
template <class T>
class PassQueue {
 public:
  void push(T item) { items_.push_back(std::move(item)); }
  bool empty() const { return items_.empty(); }
  // Drops what is queued; the storage stays for reuse.
  void clear() { items_.clear(); }

  // Hands `pass` what is queued (a std::vector<T>&, in order); the queue is empty meanwhile,
  // for what the pass adds. The storage is kept afterwards for the next items.
  template <class F>
  void Drain(F&& pass) {
    std::vector<T> taken = std::move(spare_);
    taken.clear();
    taken.swap(items_);
    pass(taken);
    taken.clear();
    if (taken.capacity() > spare_.capacity()) spare_ = std::move(taken);
  }

 private:
  std::vector<T> items_;
  std::vector<T> spare_;
};

}  // namespace mf

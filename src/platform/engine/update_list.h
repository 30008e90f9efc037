#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mf {

class Component;

// A component's place in one UpdateList; valid only while `epoch` is the list's.
struct UpdateSlot {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t index = kNone;
  std::uint64_t epoch = 0;
};

// The components called once a frame by one hook (Update, LateUpdate), in the order they
// joined. Leaving only empties the slot, and the slot stays the component's until the list
// is compacted after a run, so a component turned off and on again before its turn in a run
// is still called in that run, and only once.
class UpdateList {
 public:
  // Joins the list (or takes back the slot it left since the last compaction).
  void Add(Component& c, UpdateSlot& slot);
  // Leaves the list; the component is not called again until it is added back.
  void Remove(Component& c, UpdateSlot& slot);

  // Calls `call(component)` on each member present when the run began and still present at
  // its turn, then closes the holes. Members that join during the run are past its end.
  template <class F>
  void Run(F&& call) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (Component* c = entries_[i].component) call(*c);
    }
    Compact();
  }

  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Component* component;
    UpdateSlot* slot;
  };
  void Compact();

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
  std::uint64_t epoch_ = 1;
};

}  // namespace mf

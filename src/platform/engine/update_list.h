#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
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
// closes its empty slots after a run (once they make a quarter of it): a component turned
// off and on again before its turn in a run is still called in that run, and only once, and
// one that comes back before the slots are closed takes its old place.
class UpdateList {
 public:
  // Joins the list (or takes back the slot it left since the last compaction).
  void Add(Component& c, UpdateSlot& slot);
  // Leaves the list; the component is not called again until it is added back.
  void Remove(Component& c, UpdateSlot& slot);

  // Calls `call(component)` on each member present when the run began and still present at
  // its turn, then closes the holes. Members that join during the run are past its end. A
  // call that throws is handed to `fault(component, std::current_exception())` and the run
  // goes on with the next member. (The try is around the loop, not each call, so the loop
  // itself is as tight as a bare one.)
  template <class F, class Fault>
  void Run(F&& call, Fault&& fault) {
    // Members that join while a run is on wait in joining_, so the array below stays where it
    // is for the whole run and the loop keeps it in a register, as a bare loop would.
    Running running(*this);
    Component* const* const members = members_.data();
    const std::size_t n = members_.size();
    std::size_t i = 0;
    while (i < n) {
      Component* current = nullptr;
      try {
        for (; i < n; ++i) {
          if ((current = members[i])) call(*current);
        }
      } catch (...) {
        fault(*current, std::current_exception());
        ++i;
      }
    }
  }

  // The components in the list (the empty slots not yet closed are not counted).
  std::size_t size() const { return places() - holes_; }
  void Clear() {
    members_.clear();
    joining_.clear();
    slots_.clear();
  }

 private:
  // Counts a run in progress (runs may nest: a hook may run a frame); the outermost one's
  // end takes in what joined meanwhile and closes the holes.
  struct Running {
    explicit Running(UpdateList& list) : list_(list) { ++list_.running_; }
    ~Running() {
      if (--list_.running_ == 0) list_.Settle();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    UpdateList& list_;
  };

  // Slots taken, empty ones included: where the next joiner's goes.
  std::size_t places() const { return members_.size() + joining_.size(); }
  Component*& At(std::size_t index) {
    return index < members_.size() ? members_[index] : joining_[index - members_.size()];
  }
  void Settle();

  // Side by side: a run reads only the members; only joining and compaction touch the slots
  // (one for each member, then one for each that is joining).
  std::vector<Component*> members_;
  std::vector<Component*> joining_;
  std::vector<UpdateSlot*> slots_;
  std::size_t holes_ = 0;
  std::uint64_t epoch_ = 1;
  int running_ = 0;
};

}  // namespace mf

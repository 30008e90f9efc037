#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace mf {

// Identifies one listener of one event; returned by Event::Add and passed to Event::Remove.
// Ids are unique across every event of the run, so a token handed to the wrong event
// removes nothing there.
struct Connection {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }

  // The next unused id; never 0.
  static std::uint64_t NextId() {
    static std::uint64_t last = 0;
    return ++last;
  }
};

// An ordered list of listeners. Listeners run in the order they were added. Adding or
// removing while the event fires is safe: a listener added during a fire is first called
// by the next fire, and a listener removed during a fire is not called again, not even
// later in that same fire. A listener that throws ends that fire (the exception reaches the
// caller of Invoke, later listeners are not called) and leaves the event as it was: removals
// made meanwhile hold, and the next fire calls every listener.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Appends a listener; keep the connection to remove it later.
  Connection Add(Listener listener) {
    const Connection c{Connection::NextId()};
    slots_.push_back({c.id, std::move(listener)});
    return c;
  }

  // Removes the listener; unknown or already removed connections, and connections of other
  // events, are ignored.
  void Remove(Connection c) {
    if (!c) return;
    for (auto& slot : slots_) {
      if (slot.id == c.id) {
        slot.id = 0;
        ++holes_;
        break;
      }
    }
    if (firing_ == 0) Compact();
  }

  void RemoveAll() {
    for (auto& slot : slots_) slot.id = 0;
    holes_ = slots_.size();
    if (firing_ == 0) Compact();
  }

  // Calls every listener present when the fire began and not removed since.
  void Invoke(Args... args) {
    // Ends the fire however it ends, a throwing listener included.
    struct Firing {
      Event& event;
      explicit Firing(Event& e) : event(e) { ++event.firing_; }
      ~Firing() {
        if (--event.firing_ == 0) event.Compact();
      }
      Firing(const Firing&) = delete;
      Firing& operator=(const Firing&) = delete;
    } firing(*this);
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (slots_[i].id == 0) continue;
      // Copy: the listener may remove itself, and slots_ may grow while it runs.
      Listener call = slots_[i].listener;
      call(args...);
    }
  }

  std::size_t ListenerCount() const { return slots_.size() - holes_; }
  bool HasListeners() const { return ListenerCount() > 0; }

 private:
  struct Slot {
    std::uint64_t id;
    Listener listener;
  };

  void Compact() {
    if (holes_ == 0) return;
    std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
    holes_ = 0;
  }

  std::vector<Slot> slots_;
  std::size_t holes_ = 0;
  int firing_ = 0;
};

// Removes its listener when it goes out of scope (or when its owner is destroyed, if it is
// a member). It holds a weak handle to the event's owner, so it is safe when the event's
// owner has gone first.
template <class Owner, class... Args>
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Owner* owner, Event<Args...> Owner::*event, Connection c)
      : owner_(owner), event_(event), connection_(c) {}
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection(ScopedConnection&& o) noexcept { *this = std::move(o); }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      owner_ = o.owner_;
      event_ = o.event_;
      connection_ = std::exchange(o.connection_, Connection{});
    }
    return *this;
  }
  ~ScopedConnection() { Disconnect(); }

  void Disconnect() {
    if (Owner* o = owner_.get(); o && connection_) (o->*event_).Remove(connection_);
    connection_ = {};
  }

 private:
  Ref<Owner> owner_;
  Event<Args...> Owner::*event_ = nullptr;
  Connection connection_;
};

}  // namespace mf

namespace mf {

// Adds `listener` to `owner->*event` and returns the scoped connection that removes it.
template <class Owner, class... Args, class F>
ScopedConnection<Owner, Args...> Listen(Owner* owner, Event<Args...> Owner::*event, F&& listener) {
  const Connection c = (owner->*event).Add(std::forward<F>(listener));
  return ScopedConnection<Owner, Args...>(owner, event, c);
}

}  // namespace mf

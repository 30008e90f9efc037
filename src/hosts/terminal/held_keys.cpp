/*
 * Turns key presses with timestamps into held and released states on the input, using one map
 * entry per held key.
 */
#include "hosts/terminal/held_keys.h"

#include "platform/engine/input.h"

namespace mf::terminal {

void HeldKeys::Press(std::string_view key, double now) {
  auto [it, added] = lastPress_.try_emplace(std::string(key), Held{now, false});
  if (added) {
    input_.SetKeyHeld(key, true);
  } else {
    // The input already holds this key, so a repeat just renews its time and selects the shorter
    // release wait.
    it->second = {now, true};
  }
}

void HeldKeys::Release(double now) {
  for (auto it = lastPress_.begin(); it != lastPress_.end();) {
    const double wait = it->second.repeated ? kReleaseSeconds : kFirstRepeatSeconds;
    if (now - it->second.last >= wait) {
      input_.SetKeyHeld(it->first, false);
      it = lastPress_.erase(it);
    } else {
      ++it;
    }
  }
}

void HeldKeys::Extend(double now) {
  // Clearing the repeat flag brings back the longer wait: a key extended at 1.0 is released from
  // 1.7, not 1.15.
  for (auto& [key, held] : lastPress_) held = {now, false};
}

void HeldKeys::ReleaseAll() {
  for (const auto& [key, at] : lastPress_) input_.SetKeyHeld(key, false);
  lastPress_.clear();
}

}  // namespace mf::terminal

#include "hosts/terminal/held_keys.h"

#include "platform/engine/input.h"

namespace mf::terminal {

void HeldKeys::Press(std::string_view key, double now) {
  auto [it, added] = lastPress_.try_emplace(std::string(key), now);
  it->second = now;
  if (added) input_.SetKeyHeld(key, true);
}

void HeldKeys::Release(double now) {
  for (auto it = lastPress_.begin(); it != lastPress_.end();) {
    if (now - it->second >= kReleaseSeconds) {
      input_.SetKeyHeld(it->first, false);
      it = lastPress_.erase(it);
    } else {
      ++it;
    }
  }
}

void HeldKeys::ReleaseAll() {
  for (const auto& [key, at] : lastPress_) input_.SetKeyHeld(key, false);
  lastPress_.clear();
}

}  // namespace mf::terminal

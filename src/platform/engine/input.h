#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace mf {

class Engine;

// Keyboard state by key name ("Escape", "W", "A", "S", "D", "Space", ...).
class Input {
 public:
  // Every key name the game reads or a host can send, in the order help texts list them.
  static std::span<const std::string_view> KnownKeys();
  static bool IsKnownKey(std::string_view key);

  // True while the key is held.
  bool GetKey(std::string_view key) const { return held_.contains(std::string(key)); }
  // True during the frame in which the key went down.
  bool GetKeyDown(std::string_view key) const { return down_.contains(std::string(key)); }

  // Holds or releases a key from the next frame on (hosts and tests). A key held and released
  // again before the next frame is held for that one frame.
  void SetKeyHeld(std::string_view key, bool held);
  // Holds the key for exactly the next frame, then releases it; a key held already stays held.
  void PressForOneFrame(std::string_view key) { pulses_.insert(std::string(key)); }

 private:
  friend class Engine;

  // The engine's, at the start and the end of every frame.
  void BeginFrame();
  void EndFrame();

  std::set<std::string, std::less<>> held_, down_, pendingDown_, pulses_, activePulses_;
};

}  // namespace mf

#include "platform/engine/input.h"

namespace mf {

namespace {
// The digits are the skill keys of the gameplay HUD.
constexpr std::string_view kKnownKeys[] = {"Escape", "W",    "A",    "S",     "D", "Space", "Enter", "Up",
                                           "Down",   "Left", "Right", "1",    "2", "3",     "4"};
}  // namespace

std::span<const std::string_view> Input::KnownKeys() {
  return kKnownKeys;
}

bool Input::IsKnownKey(std::string_view key) {
  for (const std::string_view known : kKnownKeys) {
    if (known == key) return true;
  }
  return false;
}

void Input::SetKeyHeld(std::string_view key, bool held) {
  const std::string k(key);
  if (held && !held_.contains(k)) pendingDown_.insert(k);
  if (held) return;
  held_.erase(k);
  // Pressed and released between two frames: the next frame still sees the tap.
  if (pendingDown_.erase(k) > 0) pulses_.insert(k);
}

void Input::BeginFrame() {
  down_.clear();
  for (const auto& k : pendingDown_) {
    held_.insert(k);
    down_.insert(k);
  }
  pendingDown_.clear();
  for (const auto& k : pulses_) {
    if (held_.contains(k)) continue;  // held already: the pulse must not release it afterwards
    down_.insert(k);
    held_.insert(k);
    activePulses_.insert(k);
  }
  pulses_.clear();
}

void Input::EndFrame() {
  for (const auto& k : activePulses_) held_.erase(k);
  activePulses_.clear();
}

}  // namespace mf

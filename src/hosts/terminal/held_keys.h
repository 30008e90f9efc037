#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mf {
class Input;
}

namespace mf::terminal {

// A terminal reports key presses and their auto-repeats but never a release, so a game key
// counts as held from its press until no repeat has arrived for kReleaseSeconds.
class HeldKeys {
 public:
  // Longer than the gap between two auto-repeats, short enough that letting go stops at once.
  static constexpr double kReleaseSeconds = 0.15;

  explicit HeldKeys(Input& input) : input_(input) {}

  // A press or repeat of `key` at `now` (seconds of any steady clock): held from the next
  // frame on.
  void Press(std::string_view key, double now);
  // Releases every key whose last press is kReleaseSeconds or more before `now`.
  void Release(double now);
  // Releases every key at once (the game lost the keyboard to a prompt or an overlay).
  void ReleaseAll();

  bool held(std::string_view key) const { return lastPress_.find(std::string(key)) != lastPress_.end(); }

 private:
  Input& input_;
  std::map<std::string, double, std::less<>> lastPress_;
};

}  // namespace mf::terminal

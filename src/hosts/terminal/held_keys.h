#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mf {
class Input;
}

namespace mf::terminal {

// A terminal reports key presses and their auto-repeats but never a release, so a game key
// counts as held from its press until no repeat has arrived for kReleaseSeconds. Before the
// first repeat it waits kFirstRepeatSeconds: terminals start repeating a held key only after a
// delay of a quarter to two thirds of a second, and the animal must not stop in that gap.
class HeldKeys {
 public:
  // Longer than the gap between two auto-repeats, short enough that letting go stops at once.
  static constexpr double kReleaseSeconds = 0.15;
  // Longer than the usual delay before a terminal's first auto-repeat; a lone tap moves the
  // animal this long.
  static constexpr double kFirstRepeatSeconds = 0.7;

  explicit HeldKeys(Input& input) : input_(input) {}

  // A press or repeat of `key` at `now` (seconds of any steady clock): held from the next
  // frame on.
  void Press(std::string_view key, double now);
  // Releases every key whose last repeat is kReleaseSeconds or more before `now` (a key that
  // has not repeated yet: kFirstRepeatSeconds after its press).
  void Release(double now);
  // Keeps every held key held as if pressed again at `now`: the terminal stops repeating a
  // key when another one is pressed, so an attack or a skill must not end the run.
  void Extend(double now);
  // Releases every key at once (the game lost the keyboard to a prompt or an overlay).
  void ReleaseAll();

  bool held(std::string_view key) const { return lastPress_.find(std::string(key)) != lastPress_.end(); }

 private:
  Input& input_;
  struct Held {
    double last = 0;
    bool repeated = false;
  };
  std::map<std::string, Held, std::less<>> lastPress_;
};

}  // namespace mf::terminal

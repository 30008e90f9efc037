#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mf {

class Component;
class Engine;
class GameObject;

// The outcome of an automation call: a value, or one line saying what failed and why.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Fail(std::string error) { return Result(std::move(error), 0); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only when ok().
  const T& value() const { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // Why it failed; empty when ok().
  const std::string& error() const { return error_; }

 private:
  Result(std::string error, int) : error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

// Success or one line of error, for calls that return nothing.
struct Done {};
using Status = Result<Done>;

// Drives one engine the way a player (or a script) would: finds objects by name, clicks,
// reads labels, moves sliders, presses keys, steps time, and dumps what there is to see.
// Shared by the headless console, the tests and the terminal's developer commands, so
// nothing is scripted twice. It prints nothing: every call returns its lines or an error.
//
// Names: a plain name ("btnPlay") or a slash path ("Panel/btnPlay"). A path names an object
// by its last part that lies anywhere under an object named by the part before it, and so on
// up ("winLevelUp/txtGold" reaches a txtGold nested in the window's layout); the first part
// need not be a root. Names match exactly. An ending "#N" (N from 1) names the Nth of the
// matches in hierarchy order (depth first over the roots, as the tree lists them):
// "winPause#2", "winLevelUp/Caption#3". Finding, clicking, reading and sliders see only
// objects active in the hierarchy, as a player would, and count only those; IsActive() sees
// and counts every object.
class Automation {
 public:
  // One headless frame: 1/60 s of real time.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Longest file ReadFile() prints; data files are far smaller.
  static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

  explicit Automation(Engine& engine) : engine_(engine) {}

  Engine& engine() const { return engine_; }

  // Every object matching `path` that is active in the hierarchy (or every one, with
  // `includeInactive`), depth first over the roots: the active scene's, then the kept ones.
  std::vector<GameObject*> FindAll(std::string_view path, bool includeInactive = false) const;
  // The one active object matching `path`; an error when the path is malformed, when none
  // matches, or when more than one does (the error gives the count and each match's
  // number and path from its root, "#2 winPause/btnHome").
  Result<GameObject*> FindOne(std::string_view path) const;
  // For each of `objects` (active ones), the shortest name that reaches it: its name when no
  // other active object bears it, else the name with its number, "Zebra#2". One walk of the
  // hierarchy for the whole list.
  std::vector<std::string> Addresses(const std::vector<const GameObject*>& objects) const;

  // Clicks the Button of the one active object so named. Fails when there is no such object,
  // more than one, no Button on it, the button is covered by a window that catches touches
  // ("\"OnExitClick\" is covered by \"winExit\"", see UiRaycast) or not interactable.
  Status Click(std::string_view path);
  // The text of the one active object's Text label.
  Result<std::string> ReadText(std::string_view path) const;
  // The button a player sees on top with one of `labels` (exact text): the last one in
  // drawing order (UiRaycast's) that Button::CanClick and whose label, the Text on its
  // object or else on its first active descendant with one, is in the list. An error when
  // no usable button carries any of them.
  Result<GameObject*> TopButtonLabelled(std::span<const std::string_view> labels) const;
  // Moves the one active object's Slider to `value` (clamped into its range, firing its
  // change event as a drag would). Fails on a slider that is covered or not interactable.
  Status SetSlider(std::string_view path, float value);
  // Whether the one object so named (active or not) is active in the hierarchy. Fails when
  // no object, or more than one, has that name.
  Result<bool> IsActive(std::string_view path) const;

  // Holds `key` ("Escape", "W", "Space", ...) for exactly the next frame.
  void PressKey(std::string_view key);
  // Runs `frames` frames of kFrameSeconds.
  void Step(int frames = 1);
  // Runs kFrameSeconds frames until `seconds` of the engine's real time have passed
  // (a whole number of frames; none for 0).
  void Wait(double seconds);

  // The active objects, one a line, indented two spaces a level, each with its components
  // and their widget state:   btnPlay: Button(interactable=true), Image(picture="play", fill=1)
  // Rooted at the one active object `path` names when it is given, else every root.
  Result<std::vector<std::string>> Tree(std::string_view path = {}) const;

  // Every preference as "KEY = VALUE", sorted by key, floats in their shortest form.
  std::vector<std::string> Preferences() const;
  // One preference's value alone; an error for a key that is not stored.
  Result<std::string> Preference(std::string_view key) const;

  // A file under the data directory, by a path relative to it: a text file line by line as
  // it is, any other file as hex, 16 bytes a line after the offset. Absolute paths, ".."
  // parts and paths that lead outside the data directory (through a symbolic link too) are
  // refused, as are directories, special files and files over kMaxFileBytes.
  Result<std::vector<std::string>> ReadFile(std::string_view relativePath) const;

  // The last `count` log lines, oldest first, as "info: ..." or "error: ...".
  std::vector<std::string> LogLines(std::size_t count) const;

  // The display name of a component's class: its C++ name without the "mf::" namespace.
  static std::string ComponentName(const Component& component);

 private:
  Engine& engine_;
};

}  // namespace mf

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/terminal/key_press.h"

namespace mf {
class FileSystem;
}

namespace mf::terminal {

// What a key does in the terminal (no prompt open).
enum class KeyCommand {
  None,
  NextControl,
  PreviousControl,
  StepLeft,   // a focused slider down a tenth, else the previous control
  StepRight,  // a focused slider up a tenth, else the next control
  Click,      // the focused control
  Attack,     // the game's "Space"; outside a hunt it clicks the focused control
  Back,       // closes the window on top, else the game's "Escape"
  Pause,      // pauses or resumes a hunt
  MoveNorth,
  MoveSouth,
  MoveWest,
  MoveEast,
  MoveNorthWest,
  MoveNorthEast,
  MoveSouthWest,
  MoveSouthEast,
  Skill1,
  Skill2,
  Skill3,
  Skill4,
  Quit,
  CommandLine,
  Help,
};

// The keys of the terminal front-end: which KeyCommand each key gives. The defaults are
// the keys the help lists; a keys file in the data directory may change them, one command
// a line:
//
//     # comment
//     move-north = w Up
//     pause = p F
//
// A listed command loses its default keys and takes the ones given; a key given to one
// command is taken from whatever command had it. Key names: a printable character stands
// for itself (a letter for either case), else Space, Enter, Escape, Tab, BackTab, Up, Down,
// Left, Right, Home, End, PageUp, PageDown, Backspace, Delete and KP1 to KP9 (the numeric
// keypad), in any letter case. Ctrl-C always quits and cannot be bound.
class KeyBindings {
 public:
  // The file's name in the data directory.
  static constexpr const char* kFileName = "keys.txt";
  // A keys file longer than this is not read.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  // The default keys.
  KeyBindings();

  // The command `key` gives; None when it gives none.
  KeyCommand CommandOf(const KeyPress& key) const;
  // The keys of `command`, in the order they were bound, as the help writes them ("W",
  // "PgUp", "KP7", "Space").
  std::vector<std::string> KeysOf(KeyCommand command) const;

  // Applies the lines of a keys file. Every line that cannot be applied (an unknown command
  // or key, no "=", no key) leaves that command's keys as they were and adds one line
  // saying why to the result ("keys.txt line 3: unknown command \"jump\"").
  std::vector<std::string> Apply(std::string_view text);
  // Reads and applies the keys file `path` when there is one; its problems, one a line (a
  // file that cannot be read is one line and changes nothing).
  std::vector<std::string> Load(FileSystem& files, const std::filesystem::path& path);

  // The command's name in a keys file ("move-north"), and back.
  static std::string_view NameOf(KeyCommand command);
  static std::optional<KeyCommand> CommandNamed(std::string_view name);
  // A key by its name in a keys file, and the name the help shows for it.
  static std::optional<KeyPress> KeyNamed(std::string_view name);
  static std::string DisplayName(const KeyPress& key);

 private:
  // A key as bound: letters folded to lower case.
  using KeyId = std::pair<Key, char>;
  static KeyId IdOf(const KeyPress& key);
  void Bind(KeyCommand command, std::vector<KeyPress> keys);

  std::map<KeyId, KeyCommand> commands_;
  // Each command's keys in binding order, for the help.
  std::map<KeyCommand, std::vector<KeyPress>> keys_;
};

}  // namespace mf::terminal

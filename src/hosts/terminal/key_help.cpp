/*
 * Builds the help's rows and the status line's hints from the current bindings, so both follow a
 * changed keys file. Each asks KeyBindings::KeysOf for a command's keys and puts the first one
 * forward; only the help mentions a second. KeyHints makes the full list in order of importance,
 * and KeyHint then cuts it to the width at hand.
 */
#include "hosts/terminal/key_help.h"

#include <algorithm>
#include <initializer_list>

namespace mf::terminal {

namespace {

constexpr std::size_t kKeyColumn = 20;

// The separator is left out while `out` is still empty, so parts should not be empty themselves;
// Row passes "-" for a command without a key, and KeyHints checks its moves first.
std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
  return out;
}

// One row: the first key of each command, and "(also ...)" with their second keys.
std::string Row(const KeyBindings& bindings, std::initializer_list<KeyCommand> commands, const char* separator,
                std::string what, const std::string& extraKeys = {}) {
  std::vector<std::string> first, second;
  bool numpad = true;
  for (const KeyCommand c : commands) {
    const auto keys = bindings.KeysOf(c);
    first.push_back(keys.empty() ? "-" : keys[0]);
    if (keys.size() > 1) {
      second.push_back(keys[1]);
      numpad = numpad && keys[1].starts_with("KP");
    }
  }
  // The note appears only when every command in the row has a second key, so the two lists pair
  // up. By default the first row ends in "(also Down / Up)", while the moves have KP8, KP4, KP2
  // and KP6 and get "(also the numpad)". Third and later keys are not shown.
  if (second.size() == first.size()) {
    what += numpad ? " (also the numpad)" : " (also " + Join(second, separator) + ")";
  }
  std::string line = Join(first, separator) + extraKeys;
  // Pads to the column but keeps at least one blank: 18 characters of keys are padded to 20, while
  // 25 become 26 and push that row's text to the right.
  line.resize(std::max(line.size() + 1, kKeyColumn), ' ');
  return line + what;
}

// The first key of `command` as a hint shows it, or empty for none.
std::string FirstKey(const KeyBindings& bindings, KeyCommand command) {
  const auto keys = bindings.KeysOf(command);
  if (keys.empty()) return {};
  return keys[0] == "Escape" ? "Esc" : keys[0];
}

}  // namespace

std::vector<std::string> KeyHints(const KeyBindings& b) {
  using C = KeyCommand;
  std::vector<std::string> hints;
  auto add = [&](std::string keys, const char* what) {
    if (!keys.empty()) hints.push_back(keys + " " + what);
  };
  add(FirstKey(b, C::Help), "help");
  add(FirstKey(b, C::Quit), "quit");
  add(FirstKey(b, C::NextControl), "focus");
  add(FirstKey(b, C::Click), "click");
  std::vector<std::string> moves;
  bool letters = true;
  // North, west, south, east is the order that makes the default keys read "WASD". With north on
  // Up the keys join as "Up/A/S/D".
  for (const C c : {C::MoveNorth, C::MoveWest, C::MoveSouth, C::MoveEast}) {
    moves.push_back(FirstKey(b, c));
    letters = letters && moves.back().size() == 1;
  }
  // If one move has no key the whole hint goes, since a gap would make the others read as the
  // wrong directions.
  if (std::none_of(moves.begin(), moves.end(), [](const std::string& m) { return m.empty(); })) {
    add(Join(moves, letters ? "" : "/"), "move");
  }
  add(FirstKey(b, C::Attack), "attack");
  add(FirstKey(b, C::Back), "back");
  add(FirstKey(b, C::CommandLine), "command");
  return hints;
}

std::string KeyHint(const std::vector<std::string>& hints, int width) {
  std::string out;
  for (const std::string& hint : hints) {
    const std::string next = out.empty() ? hint : out + "  " + hint;
    // Stops at the first hint that does not fit instead of trying shorter ones after it, which
    // keeps the order of importance. "? help" and "Q quit" need 6 + 2 + 6 = 14 columns; at 13 only
    // the first is shown.
    if (static_cast<int>(next.size()) > width) break;
    out = next;
  }
  return out;
}

// Ctrl-C is written into the quit row by hand because it is not among the bindings and works
// whatever they say.
std::vector<std::string> KeyHelpLines(const KeyBindings& b) {
  using C = KeyCommand;
  return {
      Row(b, {C::NextControl, C::PreviousControl}, " / ", "next / previous control"),
      Row(b, {C::Click}, " ", "click the focused control (so does the mouse)"),
      Row(b, {C::StepLeft, C::StepRight}, " / ", "move a focused slider, else the focus"),
      Row(b, {C::Back}, " ", "close the window or ad on top, else back"),
      Row(b, {C::MoveNorth, C::MoveWest, C::MoveSouth, C::MoveEast}, " ", "move while held"),
      Row(b, {C::MoveNorthWest, C::MoveNorthEast, C::MoveSouthWest, C::MoveSouthEast}, " ", "move diagonally"),
      Row(b, {C::Attack}, " ", "attack in a hunt, else click the focused control"),
      Row(b, {C::Pause}, " ", "pause or resume the hunt"),
      Row(b, {C::Skill1, C::Skill2, C::Skill3, C::Skill4}, " ", "use your skills in a hunt"),
      Row(b, {C::CommandLine}, " ", "command line (PgUp / PgDn scroll it, Ctrl-C cancels)"),
      Row(b, {C::Help}, " ", "this help (any key closes it)"),
      Row(b, {C::Quit}, " ", "save and quit", " / Ctrl-C"),
      std::string(KeyBindings::kFileName) + " in the data directory changes these keys",
  };
}

}  // namespace mf::terminal

/*
 * Turns key presses into commands, and commands back into key names for the help, through two maps
 * that mirror each other: commands_ goes from a folded key to its command, keys_ from a command to
 * its keys in order. Only Bind writes to them, so it alone keeps them in step. The constructor
 * binds the defaults; Load reads a keys file and hands its text to Apply, which parses each line
 * in full before it calls Bind. Lines take effect from top to bottom, so a later line can take a
 * key that an earlier one gave.
 */
#include "hosts/terminal/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/engine/file_system.h"

namespace mf::terminal {

namespace {

struct CommandName {
  KeyCommand command;
  std::string_view name;
};

// KeyCommand::None has no row, so NameOf falls back to "none" for it and CommandNamed finds no
// such word: a keys file cannot bind a key to None.
constexpr CommandName kCommandNames[] = {
    {KeyCommand::NextControl, "next-control"},
    {KeyCommand::PreviousControl, "previous-control"},
    {KeyCommand::StepLeft, "step-left"},
    {KeyCommand::StepRight, "step-right"},
    {KeyCommand::Click, "click"},
    {KeyCommand::Attack, "attack"},
    {KeyCommand::Back, "back"},
    {KeyCommand::Pause, "pause"},
    {KeyCommand::MoveNorth, "move-north"},
    {KeyCommand::MoveSouth, "move-south"},
    {KeyCommand::MoveWest, "move-west"},
    {KeyCommand::MoveEast, "move-east"},
    {KeyCommand::MoveNorthWest, "move-north-west"},
    {KeyCommand::MoveNorthEast, "move-north-east"},
    {KeyCommand::MoveSouthWest, "move-south-west"},
    {KeyCommand::MoveSouthEast, "move-south-east"},
    {KeyCommand::Skill1, "skill-1"},
    {KeyCommand::Skill2, "skill-2"},
    {KeyCommand::Skill3, "skill-3"},
    {KeyCommand::Skill4, "skill-4"},
    {KeyCommand::Quit, "quit"},
    {KeyCommand::CommandLine, "command-line"},
    {KeyCommand::Help, "help"},
};

struct KeyName {
  Key key;
  std::string_view name;     // in a keys file
  std::string_view display;  // in the help
};

// Key::Interrupt has no row, which is what keeps Ctrl-C out of reach of a keys file. Characters
// have none either; KeyNamed and DisplayName handle them before they search here.
constexpr KeyName kKeyNames[] = {
    {Key::Enter, "Enter", "Enter"},       {Key::Escape, "Escape", "Escape"},
    {Key::Tab, "Tab", "Tab"},             {Key::BackTab, "BackTab", "Shift-Tab"},
    {Key::Up, "Up", "Up"},                {Key::Down, "Down", "Down"},
    {Key::Left, "Left", "Left"},          {Key::Right, "Right", "Right"},
    {Key::Home, "Home", "Home"},          {Key::End, "End", "End"},
    {Key::PageUp, "PageUp", "PgUp"},      {Key::PageDown, "PageDown", "PgDn"},
    {Key::Backspace, "Backspace", "Backspace"}, {Key::Delete, "Delete", "Delete"},
    {Key::Pad1, "KP1", "KP1"},            {Key::Pad2, "KP2", "KP2"},
    {Key::Pad3, "KP3", "KP3"},            {Key::Pad4, "KP4", "KP4"},
    {Key::Pad5, "KP5", "KP5"},            {Key::Pad6, "KP6", "KP6"},
    {Key::Pad7, "KP7", "KP7"},            {Key::Pad8, "KP8", "KP8"},
    {Key::Pad9, "KP9", "KP9"},
};

// The four-iterator std::equal also compares lengths, so "Up" does not match the start of "UpX".
// The casts matter because std::tolower is undefined for a negative char.
bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The words are views into the caller's text, not copies, so they last only as long as that text
// does. Runs of blanks give no empty words, and blank input gives an empty list.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  while (true) {
    s = Trim(s);
    if (s.empty()) return words;
    std::size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    words.push_back(s.substr(0, end));
    s.remove_prefix(end);
  }
}

KeyPress Ch(char c) { return KeyPress::Char(c); }
KeyPress K(Key k) { return KeyPress::Of(k); }

}  // namespace

KeyBindings::KeyBindings() {
  // The numeric keypad moves too: with Num Lock off most terminals send Home, Up, PgUp...
  // for its 7, 8, 9..., and in application keypad mode its own keys. Num Lock on sends
  // digits, which are the skills.
  Bind(KeyCommand::NextControl, {K(Key::Tab), K(Key::Down)});
  Bind(KeyCommand::PreviousControl, {K(Key::BackTab), K(Key::Up)});
  Bind(KeyCommand::StepLeft, {K(Key::Left)});
  Bind(KeyCommand::StepRight, {K(Key::Right)});
  Bind(KeyCommand::Click, {K(Key::Enter)});
  Bind(KeyCommand::Attack, {Ch(' ')});
  Bind(KeyCommand::Back, {K(Key::Escape)});
  Bind(KeyCommand::Pause, {Ch('p')});
  // In all eight moves the keypad key comes second: the help shows the first key, and sums up the
  // second ones as "also the numpad" when they all start with "KP".
  Bind(KeyCommand::MoveNorth, {Ch('w'), K(Key::Pad8)});
  Bind(KeyCommand::MoveWest, {Ch('a'), K(Key::Pad4)});
  Bind(KeyCommand::MoveSouth, {Ch('s'), K(Key::Pad2)});
  Bind(KeyCommand::MoveEast, {Ch('d'), K(Key::Pad6)});
  Bind(KeyCommand::MoveNorthWest, {K(Key::Home), K(Key::Pad7)});
  Bind(KeyCommand::MoveNorthEast, {K(Key::PageUp), K(Key::Pad9)});
  Bind(KeyCommand::MoveSouthWest, {K(Key::End), K(Key::Pad1)});
  Bind(KeyCommand::MoveSouthEast, {K(Key::PageDown), K(Key::Pad3)});
  Bind(KeyCommand::Skill1, {Ch('1')});
  Bind(KeyCommand::Skill2, {Ch('2')});
  Bind(KeyCommand::Skill3, {Ch('3')});
  Bind(KeyCommand::Skill4, {Ch('4')});
  Bind(KeyCommand::Quit, {Ch('q')});
  Bind(KeyCommand::CommandLine, {Ch(':')});
  Bind(KeyCommand::Help, {Ch('?')});
}

// Both the stored keys and the pressed ones go through here, so 'W' and 'w' both become {Char,
// 'w'} and find the same entry. Other keys get a 0 character, whatever their ch holds.
KeyBindings::KeyId KeyBindings::IdOf(const KeyPress& key) {
  if (key.key != Key::Char) return {key.key, 0};
  return {Key::Char, static_cast<char>(std::tolower(static_cast<unsigned char>(key.ch)))};
}

// Gives `command` exactly these keys in place of its old ones. With the defaults, binding
// MoveNorth to p frees w and KP8, which then give None, and leaves Pause with no key at all.
void KeyBindings::Bind(KeyCommand command, std::vector<KeyPress> keys) {
  for (const KeyPress& old : keys_[command]) commands_.erase(IdOf(old));
  for (const KeyPress& key : keys) {
    const KeyId id = IdOf(key);
    if (auto it = commands_.find(id); it != commands_.end()) {
      // The former owner must forget the key too. If it stayed in that list, binding the former
      // owner again would erase the key from commands_ although it now belongs to another command.
      auto& taken = keys_[it->second];
      taken.erase(std::remove_if(taken.begin(), taken.end(), [&](const KeyPress& k) { return IdOf(k) == id; }),
                  taken.end());
    }
    commands_[id] = command;
  }
  // Stored last, since the loop above still reads `keys`. This also replaces whatever the loop
  // removed from this command's own old list when a key was given twice.
  keys_[command] = std::move(keys);
}

KeyCommand KeyBindings::CommandOf(const KeyPress& key) const {
  const auto it = commands_.find(IdOf(key));
  return it == commands_.end() ? KeyCommand::None : it->second;
}

// A command whose keys were all taken by others gives an empty list, which callers must expect.
std::vector<std::string> KeyBindings::KeysOf(KeyCommand command) const {
  std::vector<std::string> names;
  if (const auto it = keys_.find(command); it != keys_.end()) {
    for (const KeyPress& key : it->second) names.push_back(DisplayName(key));
  }
  return names;
}

std::vector<std::string> KeyBindings::Apply(std::string_view text) {
  std::vector<std::string> problems;
  int number = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    // Trim also drops the '\r' of a file with Windows line ends. On a last line without '\n', nl
    // is npos and substr takes the rest.
    const std::string_view line = Trim(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Counted before blank lines and comments are skipped, so the number matches what an editor
    // shows.
    ++number;
    // A '#' starts a comment only at the front of a line. In "pause = p # stop" it is read as a
    // key, then "stop" is an unknown key and the line is refused.
    if (line.empty() || line.front() == '#') continue;
    auto problem = [&](const std::string& why) {
      problems.push_back(std::string(kFileName) + " line " + std::to_string(number) + ": " + why +
                         "; its keys stay as they were");
    };
    // Splits at the first '=' only, so "pause = =" binds the '=' key.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      problem("expected COMMAND = KEY...");
      continue;
    }
    const std::string_view name = Trim(line.substr(0, equals));
    const auto command = CommandNamed(name);
    if (!command) {
      problem("unknown command \"" + std::string(name) + "\"");
      continue;
    }
    std::vector<KeyPress> keys;
    // Holds the first unknown word, the one that is reported. One bad word refuses the whole line,
    // so a command never ends up with half its keys.
    std::string bad;
    for (const std::string_view word : Words(line.substr(equals + 1))) {
      if (auto key = KeyNamed(word)) {
        keys.push_back(*key);
      } else if (bad.empty()) {
        bad = std::string(word);
      }
    }
    if (!bad.empty()) {
      problem("unknown key \"" + bad + "\"");
    } else if (keys.empty()) {
      problem("no key for \"" + std::string(name) + "\"");
    } else {
      Bind(*command, std::move(keys));
    }
  }
  return problems;
}

std::vector<std::string> KeyBindings::Load(FileSystem& files, const std::filesystem::path& path) {
  // Having no keys file is normal and gives no problem line; only a file that exists but fails to
  // read is reported.
  if (files.Stat(path).kind == FileSystem::Kind::Missing) return {};
  std::string text, error;
  if (!files.Read(path, kMaxFileBytes, text, error)) {
    return {std::string(kFileName) + ": cannot be read (" + error + "); the default keys stay"};
  }
  return Apply(text);
}

std::string_view KeyBindings::NameOf(KeyCommand command) {
  for (const auto& c : kCommandNames) {
    if (c.command == command) return c.name;
  }
  return "none";
}

std::optional<KeyCommand> KeyBindings::CommandNamed(std::string_view name) {
  for (const auto& c : kCommandNames) {
    if (SameWord(c.name, name)) return c.command;
  }
  return std::nullopt;
}

std::optional<KeyPress> KeyBindings::KeyNamed(std::string_view name) {
  // One character stands for itself if it is ASCII 33 to 126. A blank never gets here from a file
  // because Words splits on it, hence the name "Space". A non-ASCII character in UTF-8 is several
  // bytes, so it fails in the table search below.
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name.front());
    if (c > ' ' && c < 127) return KeyPress::Char(name.front());
    return std::nullopt;
  }
  if (SameWord(name, "Space")) return KeyPress::Char(' ');
  for (const auto& k : kKeyNames) {
    // The help's spelling is accepted as well, so a user can copy "PgUp" or "Shift-Tab" from the
    // screen into the file.
    if (SameWord(k.name, name) || SameWord(k.display, name)) return KeyPress::Of(k.key);
  }
  return std::nullopt;
}

// Letters show in upper case whichever case was bound. Keys without a table row, such as
// Key::Interrupt, give "?".
std::string KeyBindings::DisplayName(const KeyPress& key) {
  if (key.key == Key::Char) {
    if (key.ch == ' ') return "Space";
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key.ch))));
  }
  for (const auto& k : kKeyNames) {
    if (k.key == key.key) return std::string(k.display);
  }
  return "?";
}

}  // namespace mf::terminal

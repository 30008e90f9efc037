#pragma once

namespace mf::terminal {

// A key as the front-end sees it, independent of the terminal library.
enum class Key {
  None,
  Char,  // a printable character in KeyPress::ch (Space is ' ')
  Tab,
  BackTab,  // Shift-Tab
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Enter,
  Escape,
  Backspace,
  Delete,
  PageUp,
  PageDown,
  Interrupt,  // Ctrl-C
};

struct KeyPress {
  Key key = Key::None;
  char ch = 0;

  static KeyPress Of(Key k) { return {k, 0}; }
  static KeyPress Char(char c) { return {Key::Char, c}; }
};

}  // namespace mf::terminal

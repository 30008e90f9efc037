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
  // The numeric keypad's keys where the terminal tells them from the main keyboard's
  // (application keypad mode); with Num Lock on most terminals send plain digits instead,
  // and with it off Home, Up, PgUp... for 7, 8, 9...
  Pad1,
  Pad2,
  Pad3,
  Pad4,
  Pad5,
  Pad6,
  Pad7,
  Pad8,
  Pad9,
};

struct KeyPress {
  Key key = Key::None;
  char ch = 0;

  static KeyPress Of(Key k) { return {k, 0}; }
  static KeyPress Char(char c) { return {Key::Char, c}; }
};

}  // namespace mf::terminal

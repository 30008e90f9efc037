#pragma once

#include "hosts/terminal/focus_ring.h"
#include "hosts/terminal/held_keys.h"
#include "hosts/terminal/key_press.h"

namespace mf {
class Engine;
}

namespace mf::terminal {

// What the host does after a key.
enum class KeyAction { None, Quit, OpenPrompt, ToggleHelp, ScrollBack, ScrollForward };

// Keys while playing (no prompt open):
//   Tab, Down / Shift-Tab, Up      next / previous control;
//   Left, Right                    step a focused slider by a tenth of its range, else
//                                  previous / next control;
//   Enter                          clicks the focused button; with nothing focused it
//                                  focuses the first control of the window on top;
//   Space                          clicks the focused button; with nothing focused it is
//                                  the game's "Space";
//   W A S D (either case)          the game's "W", "A", "S", "D", held while the terminal
//                                  repeats them (see HeldKeys);
//   Escape                         the game's "Escape" (its back key); also drops focus,
//                                  so Space reaches the game again;
//   q, Q, Ctrl-C                   quits through Engine::Quit (quit handlers run);
//   :                              opens the command prompt;
//   ?                              shows or hides the help overlay;
//   PgUp / PgDn                    scroll the console panel's history.
// Without HeldKeys, and for Space and Escape always, a game key is held for exactly the
// next frame, so each press (or repeat) is one key-down.
class KeyRouter {
 public:
  KeyRouter(Engine& engine, FocusRing& focus, HeldKeys* held = nullptr)
      : engine_(engine), focus_(focus), held_(held) {}

  // `now`: seconds of a steady clock, for the keys held while they repeat.
  KeyAction Handle(const KeyPress& key, double now = 0);

 private:
  Engine& engine_;
  FocusRing& focus_;
  HeldKeys* held_;
};

}  // namespace mf::terminal

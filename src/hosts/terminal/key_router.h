#pragma once

#include "hosts/terminal/focus_ring.h"
#include "hosts/terminal/key_press.h"

namespace mf {
class Engine;
}

namespace mf::terminal {

// What the host does after a key.
enum class KeyAction { None, Quit, OpenPrompt };

// Keys while playing (no prompt open):
//   Tab, Down / Shift-Tab, Up      next / previous control;
//   Left, Right                    step a focused slider by a tenth of its range, else
//                                  previous / next control;
//   Enter                          clicks the focused button;
//   Space                          clicks the focused button; with nothing focused it is
//                                  the game's "Space";
//   W A S D (either case)          the game's "W", "A", "S", "D";
//   Escape                         the game's "Escape" (its back key); also drops focus,
//                                  so Space reaches the game again;
//   q, Q, Ctrl-C                   quits through Engine::Quit (quit handlers run);
//   :                              opens the command prompt.
// Game keys are held for exactly the next frame.
class KeyRouter {
 public:
  KeyRouter(Engine& engine, FocusRing& focus) : engine_(engine), focus_(focus) {}

  KeyAction Handle(const KeyPress& key);

 private:
  Engine& engine_;
  FocusRing& focus_;
};

}  // namespace mf::terminal

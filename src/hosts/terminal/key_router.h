#pragma once

#include "hosts/terminal/focus_ring.h"
#include "hosts/terminal/held_keys.h"
#include "hosts/terminal/key_bindings.h"
#include "hosts/terminal/key_press.h"
#include "platform/engine/automation.h"

namespace mf {
class Engine;
}

namespace mf::terminal {

// What the host does after a key.
enum class KeyAction { None, Quit, OpenPrompt, ToggleHelp };

// Keys while playing (no prompt open), by the command KeyBindings gives them:
//   next / previous control        Tab, Down / Shift-Tab, Up;
//   step left / right              a focused slider by a tenth of its range, else the
//                                  previous / next control;
//   click (Enter)                  the focused control; with nothing focused it focuses the
//                                  first control of the window on top;
//   attack (Space)                 in a hunt always the game's "Space"; elsewhere it clicks
//                                  the focused control, or is the game's "Space" when none is;
//   moves (W A S D, the diagonals) the game's "W", "A", "S", "D", a diagonal two of them,
//                                  held while the terminal repeats the key (see HeldKeys);
//   skills (1 to 4)                the game's "1" to "4";
//   pause (p)                      pauses or resumes a hunt through its controls;
//   back (Escape)                  closes the window on top through its own control, else the
//                                  game's "Escape"; also drops focus;
//   quit (q), Ctrl-C               quits through Engine::Quit (quit handlers run);
//   command line (:), help (?)     for the host.
// Without HeldKeys, and for the other game keys always, a game key is held for exactly the
// next frame, so each press (or repeat) is one key-down. An attack or a skill keeps the
// moves held through it.
class KeyRouter {
 public:
  // `bindings`: the keys to follow (kept by the caller), else the defaults.
  KeyRouter(Engine& engine, FocusRing& focus, HeldKeys* held = nullptr, const KeyBindings* bindings = nullptr);
  KeyRouter(const KeyRouter&) = delete;
  KeyRouter& operator=(const KeyRouter&) = delete;

  // `now`: seconds of a steady clock, for the keys held while they repeat.
  KeyAction Handle(const KeyPress& key, double now = 0);

  const KeyBindings& bindings() const { return *bindings_; }

 private:
  void Move(const char* first, const char* second, double now);
  void GameKey(const char* name);

  Engine& engine_;
  Automation automation_;
  FocusRing& focus_;
  HeldKeys* held_;
  KeyBindings defaults_;
  const KeyBindings* bindings_;
};

}  // namespace mf::terminal

#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/link_notes.h"
#include "hosts/terminal/char_grid.h"
#include "hosts/terminal/command_prompt.h"
#include "hosts/terminal/focus_ring.h"
#include "hosts/terminal/held_keys.h"
#include "hosts/terminal/key_bindings.h"
#include "hosts/terminal/key_press.h"
#include "hosts/terminal/key_router.h"
#include "hosts/terminal/message_area.h"
#include "hosts/terminal/overlays.h"
#include "hosts/view/view_builder.h"
#include "platform/engine/automation.h"

namespace mf {
class CommandTable;
class Engine;
}  // namespace mf

namespace mf::terminal {

// Everything the terminal front-end does apart from the terminal library itself: routes
// keys and touches, runs developer commands, and lays out the screen:
//   rows 0 .. height-2   the view: the world from above, the UI drawn over it, the ads on
//                        screen over both, and the help overlay on top;
//   above the status     the console panel (command output, errors, its history) and the
//                        command prompt while it is open;
//   last row             the status line: the latest message to the player (a link the
//                        game opened shows as "Link: <address>", since no browser opens
//                        it), the focused control by its caption, and the keys.
// Below kMinWidth x kMinHeight the whole screen is a notice saying so, and the game is
// paused (no frames run) until the terminal is large enough again.
class TerminalSession {
 public:
  // Reads the keys file of the data directory (KeyBindings); its problems show in the
  // console panel and the log, one line each, and the default keys stay for them.
  TerminalSession(Engine& engine, const CommandTable& commands);

  // A key from the player at `now` (seconds of a steady clock; game keys stay held while
  // they repeat): to the help overlay when it is up, to the open prompt (PgUp and PgDn
  // scroll the console panel there), to a full-screen ad (the click and back keys close
  // it), else to the key router. While the terminal is too small only quitting gets
  // through. Ctrl-C cancels the prompt's line and otherwise quits.
  void HandleKey(const KeyPress& key, double now);
  void HandleKey(const KeyPress& key) { HandleKey(key, Now()); }
  // A mouse click at a cell of the screen.
  void HandleTouch(int col, int row);
  // Runs a developer command line as the prompt does, its output to the console panel.
  void RunCommand(const std::string& line);
  // One frame of `delta` real seconds on a terminal of `width` x `height`: releases the
  // game keys that stopped repeating by `now`, then runs the engine's frame. On a terminal
  // smaller than kMinWidth x kMinHeight no frame runs (the game is paused, as a phone app
  // in the background) and every game key is let go. Returns whether the frame ran.
  bool RunFrame(double delta, int width, int height, double now);
  bool RunFrame(double delta, int width, int height) { return RunFrame(delta, width, height, Now()); }

  // False once the game has been asked to quit.
  bool running() const;

  // The whole screen at `width` x `height`, with `fps` on the status line. Also takes the
  // new drawing's controls for focus and touches.
  CharGrid Draw(int width, int height, double fps);
  // Where the terminal cursor belongs in the last drawing (on the open prompt), if anywhere.
  std::optional<std::pair<int, int>> cursor() const { return cursor_; }

  const FocusRing& focus() const { return focus_; }
  const CommandPrompt& prompt() const { return prompt_; }
  bool helpShown() const { return help_; }
  const KeyBindings& bindings() const { return bindings_; }

  // Seconds of the steady clock the host reads keys on.
  static double Now();

 private:
  void AddMessage(std::string line);
  std::string StatusText(int width, double fps) const;
  bool AdOnScreen() const;
  // Scrolls the message panel a page back (+1) or forward (-1).
  void ScrollMessages(int direction);
  static bool TooSmall(int width, int height) { return width < kMinWidth || height < kMinHeight; }
  // Rows the console panel may take on a view `viewHeight` tall.
  static int PanelRows(int viewHeight) { return std::max(1, viewHeight / 3); }

  Engine& engine_;
  const CommandTable& commands_;
  Automation automation_;
  view::ViewBuilder view_;
  FocusRing focus_;
  HeldKeys held_;
  KeyBindings bindings_;
  KeyRouter keys_;
  std::vector<std::string> keyHelp_;  // the help's keys, as the keys file left them
  std::vector<std::string> keyHints_;  // the status line's, likewise
  CommandPrompt prompt_;
  MessageArea messages_;
  LinkNotes links_;  // the terminal opens no browser: links go on the message line
  bool help_ = false;
  int lastWidth_ = 80, lastHeight_ = 24;
  std::optional<std::pair<int, int>> cursor_;
};

}  // namespace mf::terminal

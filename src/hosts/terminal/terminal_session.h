#pragma once

#include <optional>
#include <string>
#include <utility>

#include "hosts/terminal/char_grid.h"
#include "hosts/terminal/command_prompt.h"
#include "hosts/terminal/focus_ring.h"
#include "hosts/terminal/key_press.h"
#include "hosts/terminal/key_router.h"
#include "hosts/terminal/message_area.h"
#include "platform/engine/automation.h"

namespace mf {
class CommandTable;
class Engine;
}  // namespace mf

namespace mf::terminal {

// Everything the terminal front-end does apart from the terminal library itself: routes
// keys and touches, runs developer commands, and lays out the screen:
//   rows 0 .. height-2   the view: the world from above, the UI drawn over it;
//   above the status     messages (command output, errors) for a few seconds, and the
//                        command prompt while it is open;
//   last row             the status line: scene, frames per second, focused control, keys.
class TerminalSession {
 public:
  TerminalSession(Engine& engine, const CommandTable& commands);

  // A key from the player: to the open prompt, else to the key router. Ctrl-C always quits.
  void HandleKey(const KeyPress& key);
  // A mouse click at a cell of the screen.
  void HandleTouch(int col, int row);
  // Runs a developer command line as the prompt does, its output to the message area.
  void RunCommand(const std::string& line);

  // False once the game has been asked to quit.
  bool running() const;

  // The whole screen at `width` x `height`, with `fps` on the status line. Also takes the
  // new drawing's controls for focus and touches.
  CharGrid Draw(int width, int height, double fps);
  // Where the terminal cursor belongs in the last drawing (on the open prompt), if anywhere.
  std::optional<std::pair<int, int>> cursor() const { return cursor_; }

  const FocusRing& focus() const { return focus_; }
  const CommandPrompt& prompt() const { return prompt_; }

 private:
  void AddMessage(std::string line);
  std::string StatusText(int width, double fps) const;

  Engine& engine_;
  const CommandTable& commands_;
  Automation automation_;
  FocusRing focus_;
  KeyRouter keys_;
  CommandPrompt prompt_;
  MessageArea messages_;
  std::optional<std::pair<int, int>> cursor_;
};

}  // namespace mf::terminal

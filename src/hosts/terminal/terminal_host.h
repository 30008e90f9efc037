#pragma once

namespace mf {

class Engine;
class CommandTable;

// The terminal front-end: draws the UI widget tree and a top-down view of the world, moves
// focus between controls with the keyboard (and the mouse where the terminal has one), and
// runs frames at a steady rate on real time until the game quits ('q', Ctrl-C, a quit
// command or the game itself; SIGTERM too, and the terminal going away: a hang-up or its
// reads failing), always handing the terminal back as it found it. Returns 0 after a quit; 2, with a message on standard error pointing to
// --headless, when the terminal cannot show the game (TERM unset or dumb, no cursor
// addressing); 1, with a message, when the build has no curses or the frame loop failed.
int RunTerminal(Engine& engine, CommandTable& commands);

}  // namespace mf

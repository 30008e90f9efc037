#pragma once

namespace mf {

class Engine;
class CommandTable;

// The terminal front-end: draws the UI widget tree and a top-down view of the world, moves
// focus between controls with the keyboard (and the mouse where the terminal has one), and
// runs frames at a steady rate on real time until the game quits. Returns the exit status.
int RunTerminal(Engine& engine, CommandTable& commands);

}  // namespace mf

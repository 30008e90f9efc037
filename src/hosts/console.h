#pragma once

#include <iosfwd>

namespace mf {

class Engine;
class CommandTable;

// The headless console: reads one command a line from `in` and runs it against `engine`,
// writing what each command prints to `out`. A link the game opens is not opened here: after
// the command it is posted on the message line as "Link: <address>" (LinkNotes). Blank
// lines and lines starting with '#' are skipped. A failing command writes one line
// "error: <what and why>" and the run goes on. The run ends at `quit`, when the game itself
// quits, or at the end of the input, which acts as `quit` (every quit handler runs). Returns
// the exit status: 1 when any command failed, else 0.
int RunConsole(Engine& engine, const CommandTable& commands, std::istream& in, std::ostream& out);

}  // namespace mf

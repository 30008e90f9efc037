#include "hosts/console.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/command_runner.h"
#include "hosts/command_table.h"
#include "hosts/link_notes.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"

namespace mf {

int RunConsole(Engine& engine, const CommandTable& commands, std::istream& in, std::ostream& out) {
  Automation automation(engine);
  std::vector<std::string> lines;
  CommandContext ctx{engine, automation, lines};
  LinkNotes links;  // no browser here: a link the game opens goes on the message line
  bool failed = false;
  auto printError = [&](std::string error) {
    failed = true;
    // One line, whatever the message held.
    std::replace(error.begin(), error.end(), '\n', ' ');
    out << "error: " << error << '\n';
  };
  // Faults of game code (a hook or routine that threw) fail the run, and the run goes on.
  // Each failed or refused save is one error line, printed after the command that made it.
  auto printFaults = [&] {
    for (std::string& fault : EngineHost::TakeFaults(engine)) printError(std::move(fault));
    for (std::string& failure : engine.saves().TakeFailures()) printError(std::move(failure));
  };
  printFaults();  // from loading the first scene
  std::string line;
  while (!engine.application().quitRequested() && std::getline(in, line)) {
    lines.clear();
    std::string error;
    const bool ok = RunCommandLine(commands, ctx, line, error);
    links.Post(engine);
    for (const auto& printed : lines) out << printed << '\n';
    if (!ok) printError(std::move(error));
    printFaults();
    // A reader on a pipe sees each answer before the next command.
    out.flush();
  }
  engine.Quit();
  printFaults();
  // A save that failed (now or earlier in the run, before the first command) fails the run too.
  if (engine.saves().failures() > 0) failed = true;
  out.flush();
  return failed ? 1 : 0;
}

}  // namespace mf

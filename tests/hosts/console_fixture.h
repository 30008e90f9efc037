#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "hosts/commands.h"
#include "hosts/console.h"
#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf::testing {

using Lines = std::vector<std::string>;

inline Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An engine test that runs console scripts through the game's command table.
class ConsoleFixture : public EngineTest {
 protected:
  // Runs a script through the console; returns its output lines and sets `status`.
  Lines Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    status = RunConsole(engine(), commands, in, out);
    return SplitLines(out.str());
  }

  CommandTable commands = MakeCommandTable();
  int status = -1;
};

}  // namespace mf::testing

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

class Engine;
class Automation;
class CommandTable;

// What a console command may touch, and where it prints.
struct CommandContext {
  Engine& engine;
  Automation& automation;
  // Lines the command prints, one string a line, without the trailing newline.
  std::vector<std::string>& out;
  // The table the command was dispatched from (set by RunCommandLine), so `help` can list it.
  const CommandTable* commands = nullptr;
};

// A command gets its words after the command name. It returns true on success; on failure
// it sets `error` to one line saying what failed and why (printed as "error: <error>").
using CommandFn =
    std::function<bool(CommandContext& ctx, const std::vector<std::string>& args, std::string& error)>;

// The one command parser shared by the headless console, the tests and the terminal's
// developer commands. Commands are registered by name; Run splits a line into words and
// dispatches it.
class CommandTable {
 public:
  struct Command {
    std::string usage;  // e.g. "step [N]"
    std::string help;   // one line
    CommandFn run;
  };

  void Register(std::string name, std::string usage, std::string help, CommandFn run) {
    commands_[std::move(name)] = {std::move(usage), std::move(help), std::move(run)};
  }
  const std::map<std::string, Command, std::less<>>& commands() const { return commands_; }
  const Command* Find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace mf

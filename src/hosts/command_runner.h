#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/command_table.h"

namespace mf {

// Splits a command line into words. White space separates words; a double-quoted word may
// hold spaces ("Main Camera"), and inside quotes \" and \\ stand for " and \.
// nullopt, with `error` set, for a quote that is not closed.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line, std::string& error);

// True for a line that holds no command: blank, or a comment whose first non-blank
// character is '#'.
bool IsBlankOrComment(std::string_view line);

// Runs one command line against `table`: splits it into words and calls the command the
// first word names with the rest (ctx.commands is set to `table` for the call). Blank and
// comment lines do nothing and succeed. False, with `error` set to one line, for an
// unknown command, a malformed line, a failing command or one that threw.
// Output goes to ctx.out; the caller prints it and "error: <error>".
bool RunCommandLine(const CommandTable& table, CommandContext& ctx, std::string_view line,
                    std::string& error);

}  // namespace mf

#include "hosts/command_runner.h"

#include <exception>

namespace mf {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line,
                                                         std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i == line.size()) return words;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unclosed quote in the command line";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
}

bool IsBlankOrComment(std::string_view line) {
  for (const char c : line) {
    if (!IsSpace(c)) return c == '#';
  }
  return true;
}

namespace {

// Errors quote the words they were given; a quoted word may hold a line break or another
// control character, and the error must stay one line.
void KeepOnOneLine(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    }
  }
  text = std::move(out);
}

bool Dispatch(const CommandTable& table, CommandContext& ctx, std::string_view line,
              std::string& error) {
  auto words = SplitCommandLine(line, error);
  if (!words) return false;
  const CommandTable::Command* command = table.Find(words->front());
  if (!command) {
    error = "unknown command \"" + words->front() + "\" (help lists the commands)";
    return false;
  }
  const std::vector<std::string> args(words->begin() + 1, words->end());
  ctx.commands = &table;
  try {
    if (command->run(ctx, args, error)) return true;
    if (error.empty()) error = words->front() + " failed";
    return false;
  } catch (const std::exception& e) {
    // A fault in game code ends this command, not the whole scripted run.
    error = words->front() + " failed: " + e.what();
    return false;
  }
}

}  // namespace

bool RunCommandLine(const CommandTable& table, CommandContext& ctx, std::string_view line,
                    std::string& error) {
  if (IsBlankOrComment(line)) return true;
  if (Dispatch(table, ctx, line, error)) return true;
  KeepOnOneLine(error);
  return false;
}

}  // namespace mf

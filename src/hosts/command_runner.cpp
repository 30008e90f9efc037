/*
 * Takes one typed line to a finished command: skips blanks and comments, splits the rest into
 * words, looks up the first word and calls its function with the others. Each failure along the
 * way, an exception included, ends as text in `error`, which is made a single line of printable
 * text before it is returned.
 */
#include "hosts/command_runner.h"

#include <exception>

#include "platform/serialization/utf8.h"

namespace mf {
namespace {

// A fixed list, unlike std::isspace, takes a negative char safely, as the bytes of non-ASCII text
// are where char is signed.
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
    // A blank line gives an empty list. Any other line gives at least one word, which Dispatch
    // relies on when it reads front().
    if (i == line.size()) return words;
    std::string word;
    // A quote counts only at the start of a word: a"b stays one word with its quote. An empty pair
    // "" gives an empty word, the way to pass an empty argument.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character is kept as typed, so "a\b" keeps its backslash.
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

// Errors quote the words they were given; a quoted word may hold a line break, another
// control character or bytes that are not UTF-8, and the error must stay one line of valid
// text. Each such byte is written as \xNN.
void KeepOnOneLine(std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto escape = [](std::string& out, unsigned char u) {
    out += "\\x";
    // The high half of the byte comes first: a line feed, 0x0a, becomes \x0a.
    out += kHex[u >> 4];
    out += kHex[u & 0xf];
  };
  std::string out;
  out.reserve(text.size());
  std::string_view rest = text;
  while (!rest.empty()) {
    // The length of the leading part that is valid UTF-8, or all of the rest when nothing is
    // wrong.
    const std::size_t valid = serialization::FindInvalidUtf8(rest).value_or(rest.size());
    for (const char c : rest.substr(0, valid)) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x20 && u != 0x7f) {
        out += c;
      } else {
        escape(out, u);
      }
    }
    if (valid == rest.size()) break;
    // Only one byte is escaped before the scan resumes, so valid text right after it is kept and
    // each round moves forward.
    escape(out, static_cast<unsigned char>(rest[valid]));
    rest.remove_prefix(valid + 1);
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
    // A command that fails without a reason still gets a message.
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
  // Done here, after Dispatch, so it covers errors from splitting, lookup and the command alike.
  KeepOnOneLine(error);
  return false;
}

}  // namespace mf

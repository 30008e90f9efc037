#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's log. Keeps the most recent lines in memory for the console and the tests,
// and optionally echoes them to standard error. A mission logs a handful of lines (the
// roster's document among them), so the kept lines are few enough that a long session's
// memory settles within a few hundred missions.
class Log {
 public:
  static constexpr std::size_t kKeptLines = 2000;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  const std::deque<LogLine>& lines() const { return lines_; }
  // The last `n` lines (all when fewer are kept), oldest first.
  std::vector<LogLine> Last(std::size_t n) const;
  // True when some kept line contains `text`.
  bool Contains(std::string_view text) const;
  std::size_t ErrorCount() const { return errors_; }
  void Clear() { lines_.clear(); errors_ = 0; }

  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::deque<LogLine> lines_;
  std::size_t errors_ = 0;
  bool echo_ = false;
};

}  // namespace mf

/*
 * Each write appends to a bounded deque; the queries search or copy what it still holds.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace mf {

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Error) ++errors_;
  if (echo_) {
    // The view may lack a terminating null, so its length bounds the print.
    std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "info",
                 static_cast<int>(text.size()), text.data());
  }
  lines_.push_back({level, std::string(text)});
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

std::vector<LogLine> Log::Last(std::size_t n) const {
  // Avoids unsigned wrap: with 3 lines and n = 5, it starts at 0.
  const std::size_t from = lines_.size() > n ? lines_.size() - n : 0;
  return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

bool Log::Contains(std::string_view text) const {
  for (const auto& line : lines_) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace mf

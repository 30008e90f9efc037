/*
 * Keeps a capped history of console lines and works out which rows of it a panel shows. Lines are
 * stored unwrapped and wrapped again on each call, so the panel can change width. scroll_ counts
 * wrapped rows up from the newest one; Scroll sets its limit and Rows reads it.
 */
#include "hosts/terminal/message_area.h"

#include <algorithm>
#include <string>

#include "hosts/terminal/char_grid.h"

namespace mf::terminal {

void MessageArea::Add(std::string line, double now) {
  lines_.push_back(CharGrid::Printable(line));
  while (lines_.size() > kKeepLines) lines_.pop_front();
  lastAdded_ = now;
  scroll_ = 0;
}

bool MessageArea::Open(double now) const {
  return !lines_.empty() && (scroll_ > 0 || now - lastAdded_ < kShowSeconds);
}

std::vector<std::string> MessageArea::Wrapped(int width) const {
  std::vector<std::string> rows;
  const auto w = static_cast<std::size_t>(std::max(1, width));
  for (const std::string& line : lines_) {
    // The loop below adds nothing for an empty line, so its blank row is added here.
    if (line.empty()) rows.emplace_back();
    for (std::size_t at = 0; at < line.size(); at += w) rows.push_back(line.substr(at, w));
  }
  return rows;
}

void MessageArea::Scroll(int rows, int width, int height) {
  // With 30 rows and a height of 10 the limit is 30 - 9 = 21, where Rows shows the 9 oldest rows
  // and the notice.
  const int total = static_cast<int>(Wrapped(width).size());
  // The last row of a scrolled panel says so, which leaves one row fewer for the lines.
  scroll_ = std::clamp(scroll_ + rows, 0, std::max(0, total - std::max(1, height - 1)));
}

std::vector<std::string> MessageArea::Rows(int width, int height) const {
  if (height <= 0) return {};
  const std::vector<std::string> all = Wrapped(width);
  const int total = static_cast<int>(all.size());
  const int room = scroll_ > 0 ? height - 1 : height;
  // scroll_ may date from a narrower panel with more rows, so the end is kept from going below 0.
  const int end = std::max(0, total - scroll_);
  const int begin = std::max(0, end - room);
  std::vector<std::string> out(all.begin() + begin, all.begin() + end);
  if (scroll_ > 0) {
    out.push_back("-- " + std::to_string(scroll_) + " more below: PgDn --");
  }
  return out;
}

}  // namespace mf::terminal

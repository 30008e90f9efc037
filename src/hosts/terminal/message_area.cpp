#include "hosts/terminal/message_area.h"

#include <string>

namespace mf::terminal {

void MessageArea::Add(std::string line, double now) {
  lines_.push_back({std::move(line), now + kShowSeconds});
  while (lines_.size() > kKeepLines) lines_.pop_front();
}

std::vector<std::string> MessageArea::Showing(double now, std::size_t maxLines) const {
  std::vector<std::string> out;
  std::size_t live = 0;
  for (const Entry& e : lines_) live += e.until > now ? 1 : 0;
  if (live == 0 || maxLines == 0) return out;
  const std::size_t shown = live <= maxLines ? live : maxLines - 1;
  for (auto it = lines_.rbegin(); it != lines_.rend() && out.size() < shown; ++it) {
    if (it->until > now) out.insert(out.begin(), it->text);
  }
  if (shown < live) out.insert(out.begin(), "(" + std::to_string(live - shown) + " earlier lines)");
  return out;
}

}  // namespace mf::terminal

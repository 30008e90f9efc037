#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace mf::terminal {

// The console panel above the status line: the output of developer commands and their
// errors. It opens for a few seconds after each new line (and while the prompt is open or
// the history is scrolled back) and keeps the history, which PgUp / PgDn scroll. Long lines
// wrap to the panel's width.
class MessageArea {
 public:
  // How long the panel stays open after a line arrives, in seconds.
  static constexpr double kShowSeconds = 5;
  // Lines kept at most; older ones are dropped.
  static constexpr std::size_t kKeepLines = 500;

  // Adds a line at time `now` (seconds, any steady clock) and scrolls back to the newest.
  void Add(std::string line, double now);

  // Whether the panel is open at `now` without being asked: a line arrived recently or the
  // history is scrolled back.
  bool Open(double now) const;

  // Scrolls the history by `rows` wrapped rows (positive: back in time), clamped to what
  // there is for a panel `width` wide and `height` tall.
  void Scroll(int rows, int width, int height);
  bool scrolled() const { return scroll_ > 0; }

  // The rows a panel `width` wide and `height` tall shows, oldest first: the newest wrapped
  // rows, or earlier ones when scrolled back. When scrolled, the last row says so.
  std::vector<std::string> Rows(int width, int height) const;

  std::size_t size() const { return lines_.size(); }

 private:
  std::vector<std::string> Wrapped(int width) const;

  std::deque<std::string> lines_;
  double lastAdded_ = -kShowSeconds;
  int scroll_ = 0;
};

}  // namespace mf::terminal

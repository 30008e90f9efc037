#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace mf::terminal {

// Lines shown above the status line for a few seconds: the output of developer commands
// and their errors.
class MessageArea {
 public:
  // How long a line stays, in seconds of real time.
  static constexpr double kShowSeconds = 5;
  // Lines kept at most; older ones are dropped at once.
  static constexpr std::size_t kKeepLines = 200;

  // Adds a line at time `now` (seconds, any steady clock).
  void Add(std::string line, double now);
  // The newest lines still showing at `now`, at most `maxLines`, oldest first. When more
  // are showing than fit, the first line says how many earlier ones are left out.
  std::vector<std::string> Showing(double now, std::size_t maxLines) const;

 private:
  struct Entry {
    std::string text;
    double until;
  };
  std::deque<Entry> lines_;
};

}  // namespace mf::terminal

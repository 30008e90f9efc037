#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hosts/terminal/key_press.h"

namespace mf::terminal {

// The developer command line opened with ':'. It edits one line; Enter hands the line back
// and closes the prompt, Escape closes it without running anything, Up / Down walk the
// lines entered before.
class CommandPrompt {
 public:
  bool open() const { return open_; }
  void Open();
  void Close() { open_ = false; }

  // Edits the line with `key`. Returns the line when Enter submits it (blank lines too,
  // which the caller ignores).
  std::optional<std::string> Handle(const KeyPress& key);

  const std::string& line() const { return line_; }
  // Where the cursor stands in line(), 0 .. line().size().
  std::size_t cursor() const { return cursor_; }

 private:
  void Recall(int step);

  bool open_ = false;
  std::string line_;
  std::size_t cursor_ = 0;
  std::vector<std::string> history_;
  std::size_t historyAt_ = 0;  // history_.size(): the line being written
};

}  // namespace mf::terminal

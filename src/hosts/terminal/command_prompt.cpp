/*
 * Edits one line at a cursor that stays within 0 and the line's length, and keeps a bounded
 * history to recall from. Open must come first, since Handle ignores keys while the prompt is
 * closed. Submitted text stays in the line until the next Open clears it.
 */
#include "hosts/terminal/command_prompt.h"

namespace mf::terminal {

namespace {
// Enough to page back through a session's commands; older ones are dropped.
constexpr std::size_t kHistoryLimit = 100;
}  // namespace

void CommandPrompt::Open() {
  open_ = true;
  line_.clear();
  cursor_ = 0;
  historyAt_ = history_.size();
}

// Moves through history by one entry, whatever the size of step. With three entries Open sets the
// position to 3, Up loads entry 2, and Down returns to 3 with an empty line: text typed before the
// Up is not kept.
void CommandPrompt::Recall(int step) {
  if (history_.empty()) return;
  if (step < 0 && historyAt_ == 0) return;
  if (step > 0 && historyAt_ >= history_.size()) return;
  historyAt_ = step < 0 ? historyAt_ - 1 : historyAt_ + 1;
  line_ = historyAt_ < history_.size() ? history_[historyAt_] : std::string();
  cursor_ = line_.size();
}

std::optional<std::string> CommandPrompt::Handle(const KeyPress& key) {
  if (!open_) return std::nullopt;
  switch (key.key) {
    case Key::Char:
      line_.insert(cursor_, 1, key.ch);
      ++cursor_;
      break;
    case Key::Backspace:
      if (cursor_ > 0) line_.erase(--cursor_, 1);
      break;
    case Key::Delete:
      if (cursor_ < line_.size()) line_.erase(cursor_, 1);
      break;
    case Key::Left:
      if (cursor_ > 0) --cursor_;
      break;
    case Key::Right:
      if (cursor_ < line_.size()) ++cursor_;
      break;
    case Key::Home:
      cursor_ = 0;
      break;
    case Key::End:
      cursor_ = line_.size();
      break;
    case Key::Up:
      Recall(-1);
      break;
    case Key::Down:
      Recall(1);
      break;
    case Key::Escape:
      open_ = false;
      break;
    case Key::Enter: {
      open_ = false;
      // Blank lines and an immediate repeat of the newest entry are not stored, though the line is
      // still returned.
      if (line_.find_first_not_of(' ') != std::string::npos &&
          (history_.empty() || history_.back() != line_)) {
        history_.push_back(line_);
        if (history_.size() > kHistoryLimit) history_.erase(history_.begin());
      }
      return line_;
    }
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace mf::terminal

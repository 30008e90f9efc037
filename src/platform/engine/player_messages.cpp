/*
 * Appends messages under rising serials, folding quick repeats into the latest.
 */
#include "platform/engine/player_messages.h"

#include <utility>

#include "platform/engine/time.h"

namespace mf {

void PlayerMessages::Post(std::string text) {
  if (text.empty()) return;
  const double now = time_.realtimeSinceStartup();
  if (!recent_.empty() && recent_.back().text == text && now - recent_.back().postedAt < kRepeatSeconds) {
    // Restarts the window: equal posts at 0, 1.5 and 3 seconds stay one message, serial unchanged.
    recent_.back().postedAt = now;
    return;
  }
  recent_.push_back({std::move(text), now, ++serial_});
  while (recent_.size() > kKept) recent_.pop_front();
}

}  // namespace mf

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace mf {

class Time;

// One message to the player.
struct PlayerMessage {
  std::string text;
  // Real seconds since the engine started (Time::realtimeSinceStartup) when it was posted.
  double postedAt = 0;
  // 1 for the first message ever posted, counting up: a front-end that remembers the last
  // serial it showed knows what is new.
  std::uint64_t serial = 0;
};

// The player-facing message line: the game's events in the player's own words ("Gazelle
// down", "Mission complete: +100 coins", "Not enough coins"), as every front-end shows
// them. It is apart from the engine's log, which is the developers' (the console's `log`
// and the terminal's `:log` show that); a message is not logged, and a log line is no
// message. Owned by the Engine, reached as engine.messages().
class PlayerMessages {
 public:
  // Messages kept; an older one is dropped when a new one comes.
  static constexpr std::size_t kKept = 16;

  explicit PlayerMessages(const Time& time) : time_(time) {}

  // Posts `text` now. An empty text is ignored; the same text as the latest message, posted
  // again while it still shows (within `kRepeatSeconds`), only refreshes its time, so a
  // repeated refusal does not fill the line.
  void Post(std::string text);
  static constexpr double kRepeatSeconds = 2;

  // The messages kept, oldest first.
  const std::deque<PlayerMessage>& recent() const { return recent_; }
  // The latest message, or nullptr when none has been posted.
  const PlayerMessage* latest() const { return recent_.empty() ? nullptr : &recent_.back(); }
  // Messages posted so far (the latest one's serial).
  std::uint64_t posted() const { return serial_; }

  void Clear() { recent_.clear(); }

 private:
  const Time& time_;
  std::deque<PlayerMessage> recent_;
  std::uint64_t serial_ = 0;
};

}  // namespace mf

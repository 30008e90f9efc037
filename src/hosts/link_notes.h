#pragma once

#include <cstddef>

namespace mf {

class Engine;

// The terminal and the headless console have no browser to open the game's links in: they
// only record them (the `opened` command). So the player is not left with a message that
// says a page opened when none did, each link opened is also posted on the message line as
// "Link: <address>", right after the game's own message, for the player to open it.
class LinkNotes {
 public:
  // Posts "Link: <address>" for every link opened since the last call, in order. Share
  // intents are left alone (they name no page to open).
  void Post(Engine& engine);

 private:
  std::size_t seen_ = 0;
};

}  // namespace mf

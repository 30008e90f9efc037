/*
 * Copies newly recorded link launches to the message line, using seen_ to remember how far it has
 * read.
 */
#include "hosts/link_notes.h"

#include "platform/engine/engine.h"

namespace mf {

void LinkNotes::Post(Engine& engine) {
  const auto& launches = engine.application().launches();
  for (; seen_ < launches.size(); ++seen_) {
    if (launches[seen_].kind == Launch::Kind::Link) engine.messages().Post("Link: " + launches[seen_].what);
  }
}

}  // namespace mf

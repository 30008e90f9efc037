#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/web/draw_list.h"
#include "platform/engine/browser_file_system.h"

namespace mf::web {

// What the game asks of the page (src/hosts/web/site/page.js). Each call crosses to
// JavaScript once.

// Runs one frame's drawing on the canvas, whose backing store is `ratio` x the CSS size.
void PagePaint(const DrawList& list, float ratio);
// Hands a batch of file changes to the browser's storage (one transaction).
void PageStore(std::uint64_t id, const std::vector<BrowserFileSystem::Change>& changes);
// A one-shot sound, and the state of a looping track (`key` tells tracks apart).
void PagePlaySound(const std::string& clip, float volume);
void PageMusic(std::uintptr_t key, const std::string& clip, float volume, bool playing);
// A link in a new tab; a text through the share sheet, or copied where there is none.
void PageOpenLink(const std::string& url);
void PageShare(const std::string& text);

}  // namespace mf::web

/*
 * Carries the game's requests to page JavaScript: each function under `mf::web` turns C++ values
 * into plain pointers and numbers for an `EM_JS` stub, which calls a helper on `Module`. Strings
 * are decoded from WebAssembly memory during the call. File changes gather in `Module.mfChanges`
 * between begin and commit, so one batch must finish before another starts.
 */
#include "hosts/web/page_bridge.h"

#include <emscripten.h>

// The page keeps its helpers on the module object (createMarrowfen's options, page.js).
EM_JS(void, mf_js_paint, (const std::uint32_t* words, int count, const char* texts, int textBytes, float ratio), {
  Module.mfPaint(words, count, texts, textBytes, ratio);
});
EM_JS(void, mf_js_store_begin, (), { Module.mfChanges = []; });
// `slice` copies the bytes out of the heap, so the entry stays valid after the C++ buffer is freed
// or reused.
EM_JS(void, mf_js_store_put, (const char* path, const char* bytes, int length), {
  Module.mfChanges.push([UTF8ToString(path), HEAPU8.slice(bytes, bytes + length)]);
});
EM_JS(void, mf_js_store_remove, (const char* path), {
  Module.mfChanges.push([UTF8ToString(path), null]);
});
// The list is replaced before the hand-over, so a later batch never appends to the array that
// storage was given.
EM_JS(void, mf_js_store_commit, (double id), {
  const changes = Module.mfChanges;
  Module.mfChanges = [];
  Module.mfStorage.commit(id, changes);
});
EM_JS(void, mf_js_sound, (const char* clip, float volume), {
  Module.mfSound.play(UTF8ToString(clip), volume);
});
EM_JS(void, mf_js_music, (double key, const char* clip, float volume, int playing), {
  Module.mfSound.setMusic(key, UTF8ToString(clip), volume, playing !== 0);
});
EM_JS(void, mf_js_open_link, (const char* url), { Module.mfOpenLink(UTF8ToString(url)); });
EM_JS(void, mf_js_share, (const char* text), { Module.mfShare(UTF8ToString(text)); });

namespace mf::web {

void PagePaint(const DrawList& list, float ratio) {
  mf_js_paint(list.words().data(), static_cast<int>(list.words().size()), list.texts().data(),
              static_cast<int>(list.texts().size()), ratio);
}

void PageStore(std::uint64_t id, const std::vector<BrowserFileSystem::Change>& changes) {
  mf_js_store_begin();
  for (const auto& change : changes) {
    // Presence decides, not size: an empty file is put with length 0, while a change without bytes
    // becomes a null entry.
    if (change.bytes) {
      mf_js_store_put(change.path.c_str(), change.bytes->data(), static_cast<int>(change.bytes->size()));
    } else {
      mf_js_store_remove(change.path.c_str());
    }
  }
  // A double holds whole numbers exactly up to 2^53, so ids must stay within that to remain
  // distinct.
  mf_js_store_commit(static_cast<double>(id));
}

void PagePlaySound(const std::string& clip, float volume) { mf_js_sound(clip.c_str(), volume); }

void PageMusic(std::uintptr_t key, const std::string& clip, float volume, bool playing) {
  mf_js_music(static_cast<double>(key), clip.c_str(), volume, playing ? 1 : 0);
}

void PageOpenLink(const std::string& url) { mf_js_open_link(url.c_str()); }
void PageShare(const std::string& text) { mf_js_share(text.c_str()); }

}  // namespace mf::web

// The browser build's entry points: page.js calls these (exported from the wasm module).
// main() only makes the host; the page starts it once the saved files are read.

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hosts/web/web_host.h"

namespace {

std::unique_ptr<mf::web::WebHost> host;
// The last string handed to the page: valid until the next call that returns one.
std::string answer;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void mf_add_file(const char* path, const char* bytes, int length) {
  host->AddFile(path, std::string(bytes, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void mf_start(double seed, const char* storageError) {
  host->Start(static_cast<std::uint64_t>(seed), storageError);
}

EMSCRIPTEN_KEEPALIVE void mf_frame(double seconds, float width, float height, float) {
  host->Frame(seconds, width, height);
}

EMSCRIPTEN_KEEPALIVE const char* mf_run(const char* line) {
  answer = host->Run(line);
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mf_rect(const char* path) {
  answer = host->RectJson(path);
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void mf_pointer(int kind, int id, float x, float y, int touch) {
  host->Pointer(kind, id, x, y, touch != 0);
}

EMSCRIPTEN_KEEPALIVE void mf_cancel_pointers() { host->CancelPointers(); }

EMSCRIPTEN_KEEPALIVE void mf_touch_screen(int touchScreen) { host->SetTouchScreen(touchScreen != 0); }

EMSCRIPTEN_KEEPALIVE void mf_key(const char* name, int down) { host->Key(name, down != 0); }

EMSCRIPTEN_KEEPALIVE void mf_pagehide() { host->PageHide(); }

EMSCRIPTEN_KEEPALIVE void mf_store_done(double id, int ok, const char* error) {
  host->Stored(static_cast<std::uint64_t>(id), ok != 0, error);
}

}  // extern "C"

int main() {
  host = std::make_unique<mf::web::WebHost>();
  return 0;
}

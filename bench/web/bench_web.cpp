// The browser build's benchmarks, run in chromium by bench/web_bench.mjs beside the native
// build's: the survival frame with N animals (the engine's frame alone), and a whole
// gameplay frame of the browser front-end (the frame, the view, the painting and the
// canvas's own drawing, which bench.html forces to finish every frame).

#include <emscripten.h>

#include <memory>

#include "hosts/view/view_builder.h"
#include "hosts/web/draw_list.h"
#include "hosts/web/page_bridge.h"
#include "hosts/web/painter.h"
#include "platform/engine/browser_file_system.h"
#include "survival_visit.h"

namespace {

using mf::bench::kStep;
using mf::bench::SurvivalVisit;

std::unique_ptr<SurvivalVisit> visit;
int visitSize = -1;

SurvivalVisit& Visit(int animals) {
  if (visitSize != animals) {
    visit.reset();
    // Saves go nowhere: the benchmark measures frames, not the storage.
    auto files = std::make_shared<mf::BrowserFileSystem>([](std::uint64_t, const auto&) {});
    std::string ignored;
    files->CreateDirectories("/bench", ignored);
    visit = std::make_unique<SurvivalVisit>(animals, mf::EngineSettings{"/bench", 1, false, files});
    visitSize = animals;
  }
  visit->engine.MakeCurrent();
  return *visit;
}

}  // namespace

extern "C" {

// Milliseconds per survival frame with `animals` animals, over `frames` frames.
EMSCRIPTEN_KEEPALIVE double mf_bench_survival(int animals, int frames) {
  SurvivalVisit& s = Visit(animals);
  for (int i = 0; i < 30; ++i) s.engine.Frame(kStep);  // warm
  const double start = emscripten_get_now();
  for (int i = 0; i < frames; ++i) s.engine.Frame(kStep);
  return (emscripten_get_now() - start) / frames;
}

// Milliseconds per whole gameplay frame on a `width` x `height` page: the engine's frame,
// the view, the painting and the page's drawing of it.
EMSCRIPTEN_KEEPALIVE double mf_bench_gameplay(int animals, int frames, float width, float height) {
  SurvivalVisit& s = Visit(animals);
  mf::view::ViewBuilder views(s.engine);
  mf::web::Painter painter;
  mf::web::DrawList list;
  mf::view::ViewOptions options;
  mf::web::Painter::WorldRadii(width, height, options.worldRadiusX, options.worldRadiusZ);
  auto frame = [&] {
    s.engine.Frame(kStep);
    painter.Paint(views.Build(options), width, height, mf::web::Overlay{}, list);
    mf::web::PagePaint(list, 1);
  };
  for (int i = 0; i < 30; ++i) frame();
  const double start = emscripten_get_now();
  for (int i = 0; i < frames; ++i) frame();
  return (emscripten_get_now() - start) / frames;
}

}  // extern "C"

int main() { return 0; }

// What the one rule for a usable control costs a front-end that asks it of every control once
// a frame: on the real main menu with the exit prompt open, and on the gameplay scene with
// the pause window open. Measured against the bare flags the rule had before windows covered
// anything (interactable, enabled, active), and against a hit test that walks the whole scene
// for every control, which the cached list of touch-catchers replaces.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/engine/automation.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/tree_walk.h"
#include "platform/engine/ui_raycast.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr double kStep = 1.0 / 60.0;

enum class Screen { MainMenu, GamePlay };

struct Scene {
  explicit Scene(Screen screen) : engine(EngineSettings{dir.path(), 1, false}) {
    RegisterGame(engine);
    Automation ui(engine);
    if (screen == Screen::MainMenu) {
      EngineHost::LoadSceneNow(engine, kMainMenuScene);
      ui.Step(2);
      if (!ui.Click("OnExitClick")) std::fprintf(stderr, "the exit prompt did not open\n");
    } else {
      EngineHost::LoadSceneNow(engine, kGamePlayScene);
      ui.Step(2);
      if (!ui.Click("CloseDailoge") || (ui.Step(), !ui.Click("btnPause"))) {
        std::fprintf(stderr, "the pause window did not open\n");
      }
    }
    ui.Step();
    buttons = engine.FindObjectsOfType<Button>();
    // A change to the hierarchy stands for a new frame: the next question rebuilds the list.
    marker = &engine.CreateGameObject("FrameMarker");
  }
  void NewFrame() { marker->SetActive(!marker->activeSelf()); }

  ScratchDir dir;
  Engine engine;
  std::vector<Button*> buttons;
  GameObject* marker = nullptr;
};

template <Screen S>
Scene& TheScene() {
  static Scene scene(S);
  return scene;
}

// The rule as a front-end asks it every frame: the catchers listed once, then each control.
template <Screen S>
void EveryControlEachFrame(benchmark::State& state) {
  Scene& s = TheScene<S>();
  for (auto _ : state) {
    s.NewFrame();
    int usable = 0;
    for (const Button* b : s.buttons) usable += b->CanClick();
    benchmark::DoNotOptimize(usable);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(s.buttons.size()));
}

// The flags alone, with no window covering anything.
template <Screen S>
void BareFlags(benchmark::State& state) {
  Scene& s = TheScene<S>();
  for (auto _ : state) {
    int usable = 0;
    for (const Button* b : s.buttons) {
      usable += b->interactable && b->enabled() && b->gameObject().activeInHierarchy();
    }
    benchmark::DoNotOptimize(usable);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(s.buttons.size()));
}

bool Catches(const GameObject& o) {
  if (o.rect == Rect{}) return false;
  if (o.GetComponent<Button>() || o.GetComponent<Slider>()) return true;
  const Image* image = o.GetComponent<Image>();
  return image && image->raycastTarget && image->enabled();
}

// A hit test with no list: every control walks the whole scene for the top catcher at its
// centre.
template <Screen S>
void WalkPerControl(benchmark::State& state) {
  Scene& s = TheScene<S>();
  for (auto _ : state) {
    int usable = 0;
    for (const Button* b : s.buttons) {
      const Rect r = b->gameObject().CanvasRect();
      const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
      const GameObject* top = nullptr;
      for (GameObject* root : s.engine.Roots()) {
        WalkTree(*root, [&](GameObject& o, int) {
          if (!o.activeInHierarchy()) return WalkStep::Over;
          if (Catches(o)) {
            const Rect h = o.CanvasRect();
            if (c.x >= h.x && c.x < h.x + h.width && c.y >= h.y && c.y < h.y + h.height) top = &o;
          }
          return WalkStep::Into;
        });
      }
      usable += top == &b->gameObject();
    }
    benchmark::DoNotOptimize(usable);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(s.buttons.size()));
}

void Summarise(const RatioReporter& r, const char* screen, std::size_t controls) {
  const double frameNs = r.Nanoseconds(std::string("EveryControlEachFrame/") + screen);
  const double bareNs = r.Nanoseconds(std::string("BareFlags/") + screen);
  const double walkNs = r.Nanoseconds(std::string("WalkPerControl/") + screen);
  std::printf("%s: %zu controls, every one asked once a frame: %.2f us (goal < 20 us, a fifth of the 0.1 ms idle frame): %s\n", screen, controls,
              frameNs / 1e3, frameNs > 0 && frameNs < 20e3 ? "met" : "MISSED");
  std::printf("%s: one rule / bare flags = %.1f, whole-scene walk per control / one rule = %.1f\n", screen,
              bareNs > 0 ? frameNs / bareNs : 0, frameNs > 0 ? walkNs / frameNs : 0);
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterSideBySide("EveryControlEachFrame/menu", EveryControlEachFrame<Screen::MainMenu>);
  RegisterSideBySide("BareFlags/menu", BareFlags<Screen::MainMenu>);
  RegisterSideBySide("WalkPerControl/menu", WalkPerControl<Screen::MainMenu>);
  RegisterSideBySide("EveryControlEachFrame/gameplay", EveryControlEachFrame<Screen::GamePlay>);
  RegisterSideBySide("BareFlags/gameplay", BareFlags<Screen::GamePlay>);
  RegisterSideBySide("WalkPerControl/gameplay", WalkPerControl<Screen::GamePlay>);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    Summarise(r, "menu", TheScene<Screen::MainMenu>().buttons.size());
    Summarise(r, "gameplay", TheScene<Screen::GamePlay>().buttons.size());
  });
}

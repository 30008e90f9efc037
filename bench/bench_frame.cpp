// One engine frame over 10,000 active components that update, against a bare loop of virtual
// calls over the very same components. The frame also runs its other phases (input, scene
// loads, starts, routines, end of frame, destroys, preference flush); with nothing to do they
// cost next to nothing, and that cost is part of what is measured.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr int kComponents = 10000;
constexpr double kStep = 1.0 / 60.0;

// Three kinds with the same trivial work, so neither loop can devirtualise the call.
struct Walker : Component {
  std::uint64_t ticks = 0;
  void Update() override { ++ticks; }
};
struct Grazer : Component {
  std::uint64_t ticks = 0;
  void Update() override { ++ticks; }
};
struct Stalker : Component {
  std::uint64_t ticks = 0;
  void Update() override { ++ticks; }
};

// The order of kinds on the update list decides how well the processor predicts each virtual
// call, in both loops alike, so two scenes are measured: herds (each kind created together, as
// a spawner makes them) and a mix (kinds in turn, each call a different kind from the last).
enum class Layout { Herds, Mixed };

// One scene shared by an engine benchmark and its bare loop: the engine's update list and
// `components` hold the same objects in the same order.
struct Scene {
  explicit Scene(Layout layout) : engine(EngineSettings{dir.path(), 1, false}) {
    components.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i) {
      GameObject& o = engine.CreateGameObject("animal" + std::to_string(i));
      const int kind = layout == Layout::Herds ? i * 3 / kComponents : i % 3;
      switch (kind) {
        case 0:
          components.push_back(&o.AddComponent<Walker>());
          break;
        case 1:
          components.push_back(&o.AddComponent<Grazer>());
          break;
        default:
          components.push_back(&o.AddComponent<Stalker>());
          break;
      }
    }
    engine.Frame(kStep);  // runs every Start, so each component is on the update list
    if (engine.updateListSize() != kComponents) {
      std::fprintf(stderr, "expected %d components on the update list, found %zu\n", kComponents,
                   engine.updateListSize());
    }
  }
  ScratchDir dir;
  Engine engine;
  std::vector<Component*> components;
};

template <Layout L>
Scene& TheScene() {
  static Scene scene(L);
  return scene;
}

template <Layout L>
void EngineFrame(benchmark::State& state) {
  Scene& s = TheScene<L>();
  for (auto _ : state) s.engine.Frame(kStep);
  state.SetItemsProcessed(state.iterations() * kComponents);
}

template <Layout L>
void BareVirtualUpdates(benchmark::State& state) {
  Scene& s = TheScene<L>();
  for (auto _ : state) {
    for (Component* c : s.components) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}

void Summarise(const RatioReporter& r, const char* scene) {
  const double engineNs = r.Nanoseconds(std::string("EngineFrame/") + scene);
  const double bareNs = r.Nanoseconds(std::string("BareVirtualUpdates/") + scene);
  const std::string what = std::string("update ratio (") + scene + ")";
  PrintRatio(what.c_str(), engineNs, bareNs, 1.1);
  const double perUpdate = engineNs / kComponents;
  std::printf("engine-called Update (%s) = %.2f ns each, bare %.2f ns (goal < 15 ns): %s\n", scene,
              perUpdate, bareNs / kComponents, perUpdate > 0 && perUpdate < 15 ? "met" : "MISSED");
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterSideBySide("EngineFrame/herds", EngineFrame<Layout::Herds>);
  RegisterSideBySide("BareVirtualUpdates/herds", BareVirtualUpdates<Layout::Herds>);
  RegisterSideBySide("EngineFrame/mixed", EngineFrame<Layout::Mixed>);
  RegisterSideBySide("BareVirtualUpdates/mixed", BareVirtualUpdates<Layout::Mixed>);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    Summarise(r, "herds");
    Summarise(r, "mixed");
  });
}

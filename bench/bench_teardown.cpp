// Costs that must stay linear: destroying N objects that each own 10 parked routines, and
// unloading a scene of N root objects, for N = 1,000, 4,000 and 16,000. Each prints the cost
// per object at each N and the ratio of the 16,000 figure to the 1,000 one, beside a bare
// baseline that frees the same number of allocations of about the same sizes: memory
// itself gets slower per object as the working set outgrows the caches, so the goal is on
// the engine's growth over the baseline's (<= 2: the engine's own cost of one object does
// not grow with the number of objects beside it).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr int kSizes[] = {1000, 4000, 16000};
constexpr int kRoutinesPerObject = 10;
constexpr double kStep = 1.0 / 60.0;
constexpr double kGoal = 2.0;

// Owns routines parked on a wait that does not end while the benchmark runs.
struct Sleeper : Component {
  Routine Sleep() { co_await WaitForSeconds{1e9}; }
};

// A scene object with a component but no per-frame work.
struct Prop : Component {};

struct World {
  World() : engine(EngineSettings{dir.path(), 1, false}) {}
  ScratchDir dir;
  Engine engine;
};

std::string Name(const char* what, int n) { return std::string(what) + "/" + std::to_string(n); }

template <int N>
void DestroyRoutineOwners(benchmark::State& state) {
  static World world;
  Engine& engine = world.engine;
  std::vector<GameObject*> objects;
  objects.reserve(N);
  for (auto _ : state) {
    state.PauseTiming();
    objects.clear();
    for (int i = 0; i < N; ++i) {
      GameObject& o = engine.CreateGameObject("sleeper");
      auto& s = o.AddComponent<Sleeper>();
      for (int r = 0; r < kRoutinesPerObject; ++r) s.StartRoutine(s.Sleep());
      objects.push_back(&o);
    }
    engine.Frame(kStep);
    state.ResumeTiming();
    for (GameObject* o : objects) engine.Destroy(o);
    engine.Frame(kStep);
  }
  if (engine.routines().parkedCount() != 0) std::fprintf(stderr, "routines left parked\n");
}

template <int N>
void UnloadScene(benchmark::State& state) {
  static World world;
  Engine& engine = world.engine;
  static const bool registered = [&] {
    engine.scenes().Register("Big", 0, [](Engine& e) {
      for (int i = 0; i < N; ++i) e.CreateGameObject("prop").AddComponent<Prop>();
    });
    engine.scenes().Register("Empty", 1, [](Engine&) {});
    return true;
  }();
  (void)registered;
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadScene("Big");
    engine.Frame(kStep);
    engine.Frame(kStep);  // the props start
    state.ResumeTiming();
    engine.scenes().LoadScene("Empty");
    engine.Frame(kStep);
  }
  if (!engine.Roots().empty()) std::fprintf(stderr, "scene objects left behind\n");
}

// What one object of each benchmark allocates: the object and its component, their two
// lifetime tokens, and (for the routine owners) ten coroutine frames.
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kFrameBytes = 128;
const std::vector<std::size_t>& RoutineOwnerAllocations() {
  static const std::vector<std::size_t> sizes = [] {
    std::vector<std::size_t> s{sizeof(GameObject), sizeof(Sleeper), kTokenBytes, kTokenBytes};
    for (int r = 0; r < kRoutinesPerObject; ++r) s.push_back(kFrameBytes);
    return s;
  }();
  return sizes;
}
const std::vector<std::size_t>& PropAllocations() {
  static const std::vector<std::size_t> sizes{sizeof(GameObject), sizeof(Prop), kTokenBytes, kTokenBytes};
  return sizes;
}

// The bare baseline: N objects' worth of allocations, made untimed and freed timed, in the
// order they were made.
template <int N, const std::vector<std::size_t>& (*Sizes)()>
void BareFree(benchmark::State& state) {
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(static_cast<std::size_t>(N) * Sizes().size());
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < N; ++i) {
      for (std::size_t bytes : Sizes()) {
        blocks.emplace_back(new char[bytes]);
        blocks.back()[0] = 1;
      }
    }
    state.ResumeTiming();
    blocks.clear();
  }
}

template <int... Ns>
void RegisterAll(std::integer_sequence<int, Ns...>) {
  (RegisterSideBySide(Name("DestroyRoutineOwners", Ns).c_str(), DestroyRoutineOwners<Ns>), ...);
  (RegisterSideBySide(Name("BareFreeRoutineOwners", Ns).c_str(), BareFree<Ns, RoutineOwnerAllocations>), ...);
  (RegisterSideBySide(Name("UnloadScene", Ns).c_str(), UnloadScene<Ns>), ...);
  (RegisterSideBySide(Name("BareFreeProps", Ns).c_str(), BareFree<Ns, PropAllocations>), ...);
}

// The per-object growth from the smallest size to the largest, after printing each size's
// cost per object; 0 when the benchmark was filtered out.
double Growth(const RatioReporter& r, const char* benchmark, const char* what) {
  for (const int n : kSizes) {
    if (r.Nanoseconds(Name(benchmark, n)) <= 0) return 0;
  }
  std::printf("%s:", what);
  std::vector<double> perObject;
  for (const int n : kSizes) {
    perObject.push_back(r.Nanoseconds(Name(benchmark, n)) / n);
    std::printf("  N=%d %.1f ns/object", n, perObject.back());
  }
  std::printf("\n");
  return perObject.front() > 0 ? perObject.back() / perObject.front() : 0;
}

// Prints the engine's growth against the bare baseline's.
void Summarise(const RatioReporter& r, const char* benchmark, const char* bare, const char* what) {
  const double engine = Growth(r, benchmark, what);
  const double baseline = Growth(r, bare, "  bare baseline freeing the same allocations");
  if (engine <= 0 || baseline <= 0) return;
  const double ratio = engine / baseline;
  std::printf("%s per-object growth 16000/1000 = %.2f, baseline's %.2f, engine/baseline = %.2f (goal <= %.1f): %s\n",
              what, engine, baseline, ratio, kGoal, ratio <= kGoal ? "met" : "MISSED");
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterAll(std::integer_sequence<int, 1000, 4000, 16000>{});
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    Summarise(r, "DestroyRoutineOwners", "BareFreeRoutineOwners", "destroy N objects owning 10 parked routines each");
    Summarise(r, "UnloadScene", "BareFreeProps", "unload a scene of N root objects");
  });
}

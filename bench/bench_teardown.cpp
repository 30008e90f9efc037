// Costs that must stay linear: destroying N objects that each own 10 parked routines, and
// unloading a scene of N root objects, for N = 1,000, 4,000 and 16,000. Each prints the cost
// per object at each N and the ratio of the 16,000 figure to the 1,000 one (goal <= 2: the
// cost of one object does not grow with the number of objects beside it).

#include <benchmark/benchmark.h>

#include <cstdio>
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

template <int... Ns>
void RegisterAll(std::integer_sequence<int, Ns...>) {
  (RegisterSideBySide(Name("DestroyRoutineOwners", Ns).c_str(), DestroyRoutineOwners<Ns>), ...);
  (RegisterSideBySide(Name("UnloadScene", Ns).c_str(), UnloadScene<Ns>), ...);
}

// Prints the cost per object at each size and the ratio of the largest to the smallest.
void Summarise(const RatioReporter& r, const char* benchmark, const char* what) {
  for (const int n : kSizes) {
    if (r.Nanoseconds(Name(benchmark, n)) <= 0) return;  // filtered out
  }
  std::printf("%s:", what);
  std::vector<double> perObject;
  for (const int n : kSizes) {
    perObject.push_back(r.Nanoseconds(Name(benchmark, n)) / n);
    std::printf("  N=%d %.1f ns/object", n, perObject.back());
  }
  const double ratio = perObject.front() > 0 ? perObject.back() / perObject.front() : 0;
  std::printf("\n%s per-object ratio 16000/1000 = %.2f (goal <= %.1f): %s\n", what, ratio, kGoal,
              ratio > 0 && ratio <= kGoal ? "met" : "MISSED");
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterAll(std::integer_sequence<int, 1000, 4000, 16000>{});
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    Summarise(r, "DestroyRoutineOwners", "destroy N objects owning 10 parked routines each");
    Summarise(r, "UnloadScene", "unload a scene of N root objects");
  });
}

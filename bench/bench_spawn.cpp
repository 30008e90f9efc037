// The cost of spawning one hunted animal into a survival visit of 100, 1,000, 5,000 and
// 20,000 animals (the visit of bench_survival: the scene as the game builds it, the spawner
// on, every animal from the game's own templates). A spawn is what the spawner does for one
// animal (the template built at a point of the ring, named) and the animal's first frame,
// in which its parts start (its minimap marker made, its health bar bound). Each iteration
// times, on the thread's CPU clock, a frame of the visit alone and then a batch of 50 spawns
// with the frame after them. The two frames run back to back, so the load on the machine and
// the state of the caches are alike for both. A repetition's cost of a spawn is the sum of
// the differences over its iterations, over the spawns made (a mean: a frame's wobble evens
// out instead of adding up); the figure is the median of the repetitions. The batch is
// destroyed again, untimed, before the next iteration. The table shows the batch and its
// frame.
// Goal: a spawn at 20,000 costs at most 1.5 x one at 100 (the same cost, whatever the herd).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/ai_target_registry.h"
#include "platform/packages/creature_spawner.h"
#include "ratio_reporter.h"
#include "the_visit.h"

namespace mf::bench {
namespace {

constexpr double kSameCostGoal = 1.5;
constexpr int kBatch = 50;
constexpr int kSizes[] = {100, 1000, 5000, 20000};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// kBatch animals of the spawner's kinds, spread over its ring about the player (golden-angle
// steps), each named as the spawner names them.
void SpawnBatch(SurvivalVisit& s, std::vector<GameObject*>& made, int& serial) {
  const CreatureSpawner& spawner = *s.spawner;
  const AiTarget* player = s.engine.Service<AiTargetRegistry>().Current();
  const Vector3 centre = player ? player->gameObject().transform().position() : Vector3{};
  for (int k = 0; k < kBatch; ++k) {
    const float angle = static_cast<float>(++serial) * 2.39996323f;
    const float t = static_cast<float>(serial % 97) / 97.0f;
    const float radius = spawner.innerRadius + t * (spawner.outerRadius - spawner.innerRadius);
    const std::string& kind = spawner.templates[static_cast<std::size_t>(serial) % spawner.templates.size()];
    const Vector3 at{centre.x + radius * std::sin(angle), centre.y, centre.z + radius * std::cos(angle)};
    GameObject* animal = s.engine.Instantiate(kind, at, Quaternion::AngleAxis(angle * 57.3f, Vector3::Up()));
    if (!animal) continue;
    animal->SetName(kind + "-" + std::to_string(serial));
    made.push_back(animal);
  }
}

// Each repetition's cost of a spawn, in nanoseconds, by the size of the herd.
std::map<int, std::vector<double>>& SpawnCosts() {
  static std::map<int, std::vector<double>> costs;
  return costs;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

template <int N>
void Spawn(benchmark::State& state) {
  SurvivalVisit& s = TheVisit(N);
  std::vector<GameObject*> made;
  int serial = 0;
  double extra = 0;  // seconds the batches added to their frames
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    s.engine.Frame(kStep);
    const double t1 = ThreadSeconds();
    SpawnBatch(s, made, serial);
    s.engine.Frame(kStep);  // their parts start
    const double t2 = ThreadSeconds();
    state.SetIterationTime(t2 - t1);
    extra += (t2 - t1) - (t1 - t0);
    for (GameObject* o : made) s.engine.Destroy(o);
    made.clear();
    s.engine.Frame(kStep);
    s.engine.Frame(kStep);
  }
  SpawnCosts()[N].push_back(extra * 1e9 / (static_cast<double>(state.iterations()) * kBatch));
}

std::string Name(int n) { return "Spawn/" + std::to_string(n); }

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  auto add = [](int n, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(Name(n).c_str(), fn)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(40)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
  };
  add(100, Spawn<100>);
  add(1000, Spawn<1000>);
  add(5000, Spawn<5000>);
  add(20000, Spawn<20000>);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    // The manual time of a run is the batch and its frame, on the thread's CPU clock.
    for (int n : kSizes) {
      const double spawn = Median(SpawnCosts()[n]);
      if (spawn == 0) continue;
      std::printf("spawn into %5d animals = %.2f us (a batch of %d and its frame %.3f ms)\n", n, spawn / 1e3,
                  kBatch, r.RealNanoseconds(Name(n)) / 1e6);
    }
    const double first = Median(SpawnCosts()[100]), last = Median(SpawnCosts()[20000]);
    const double ratio = first > 0 ? last / first : 0;
    std::printf("spawn cost 20000/100 = %.2f (goal <= %.1f): %s\n", ratio, kSameCostGoal,
                ratio > 0 && ratio <= kSameCostGoal ? "met" : "MISSED");
  });
}

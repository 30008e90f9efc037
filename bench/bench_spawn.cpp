// The cost of spawning one hunted animal into a survival visit of 100, 1,000, 5,000 and
// 20,000 animals (the visit of bench_survival: the scene as the game builds it, the spawner
// on, every animal from the game's own templates). A spawn is what the spawner does for one
// animal (the template built at a point of the ring, named) and the animal's first frame,
// in which its parts start (its minimap marker made, its health bar bound). Timed as a
// batch of K spawns with the frame after them, less a frame of the same visit without
// them, over K; K grows with the herd (a tenth of it, at least 50) so the spawns, not the
// frame's wobble, make the difference. The batch is destroyed again outside the timed part.
// Goal: a spawn at 20,000 costs at most 1.5 x one at 100 (the same cost, whatever the herd).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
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
constexpr int kSizes[] = {100, 1000, 5000, 20000};

constexpr int Batch(int animals) { return std::max(50, animals / 10); }

// Frees what the timed part made and lets the visit settle, untimed.
void Settle(benchmark::State& state, Engine& engine, std::vector<GameObject*>& made) {
  state.PauseTiming();
  for (GameObject* o : made) engine.Destroy(o);
  made.clear();
  engine.Frame(kStep);
  engine.Frame(kStep);
  state.ResumeTiming();
}

template <int N>
void SpawnBatch(benchmark::State& state) {
  SurvivalVisit& s = TheVisit(N);
  CreatureSpawner& spawner = *s.spawner;
  const AiTarget* player = s.engine.Service<AiTargetRegistry>().Current();
  std::vector<GameObject*> made;
  int serial = 0;
  for (auto _ : state) {
    const Vector3 centre = player ? player->gameObject().transform().position() : Vector3{};
    for (int k = 0; k < Batch(N); ++k) {
      // Spread over the ring as the spawner spreads its animals (golden-angle steps).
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
    s.engine.Frame(kStep);  // their parts start
    Settle(state, s.engine, made);
  }
  state.counters["batch"] = Batch(N);
}

template <int N>
void PlainFrame(benchmark::State& state) {
  SurvivalVisit& s = TheVisit(N);
  std::vector<GameObject*> none;
  for (auto _ : state) {
    s.engine.Frame(kStep);
    Settle(state, s.engine, none);
  }
}

std::string Name(const char* what, int n) { return std::string(what) + "/" + std::to_string(n); }

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterSideBySide("SpawnBatch/100", SpawnBatch<100>);
  RegisterSideBySide("PlainFrame/100", PlainFrame<100>);
  RegisterSideBySide("SpawnBatch/1000", SpawnBatch<1000>);
  RegisterSideBySide("PlainFrame/1000", PlainFrame<1000>);
  RegisterSideBySide("SpawnBatch/5000", SpawnBatch<5000>);
  RegisterSideBySide("PlainFrame/5000", PlainFrame<5000>);
  RegisterSideBySide("SpawnBatch/20000", SpawnBatch<20000>);
  RegisterSideBySide("PlainFrame/20000", PlainFrame<20000>);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    auto perSpawn = [&](int n) {
      const double batch = r.Nanoseconds(Name("SpawnBatch", n));
      const double frame = r.Nanoseconds(Name("PlainFrame", n));
      return batch > 0 && frame > 0 ? (batch - frame) / Batch(n) : 0;
    };
    for (int n : kSizes) {
      if (perSpawn(n) == 0) continue;
      std::printf("spawn into %5d animals = %.2f us (a batch of %d and its frame %.3f ms, the frame alone %.3f ms)\n",
                  n, perSpawn(n) / 1e3, Batch(n), r.Nanoseconds(Name("SpawnBatch", n)) / 1e6,
                  r.Nanoseconds(Name("PlainFrame", n)) / 1e6);
    }
    const double ratio = perSpawn(100) > 0 ? perSpawn(20000) / perSpawn(100) : 0;
    std::printf("spawn cost 20000/100 = %.2f (goal <= %.1f): %s\n", ratio, kSameCostGoal,
                ratio > 0 && ratio <= kSameCostGoal ? "met" : "MISSED");
  });
}

// The cost of spawning one hunted animal into a survival visit of 100, 1,000, 5,000 and
// 20,000 animals (the visit of bench_survival: the scene as the game builds it, the spawner
// on, every animal from the game's own templates). A spawn is what the spawner does for one
// animal (the template built at a point of the ring, named) and the animal's first frame,
// in which its parts start (its minimap marker made, its health bar bound).
//
// Beside it, in the same visit, a bare baseline: a spawn that only allocates the blocks an
// animal is made of (its objects and parts, their lists and names, at their sizes) and
// writes every byte of them. Its cost grows with the herd too, and only because memory does:
// beside a frame of 20,000 animals what a spawn writes comes from the last cache level or
// from memory instead of the nearest. So the goal is on the engine's growth over the
// baseline's, as for teardown: the engine's own work for one animal does not grow with the
// number of animals beside it.
//
// Each iteration times, on the thread's CPU clock: a frame alone, a bare batch of 50 with
// the frame after it, a frame alone again, and a batch of 50 spawns with the frame after it,
// back to back, so that both batches meet the same machine and the same caches. A batch's
// cost is its frame less the plain frame before it. A repetition's cost of a spawn is the sum
// over its iterations, over the spawns made (a mean: a frame's wobble evens out instead of
// adding up). The growth from 100 to 20,000 animals is taken repetition by repetition, as the
// engine's cost over the baseline's at 20,000 against the same at 100 (the baseline measured
// beside the engine cancels what the machine's speed does between repetitions); the figure
// is its median. The batches are freed again, untimed, before the next iteration.
// Goal: the engine's growth at most 1.5 x the baseline's.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/ai_health_system.h"
#include "gameplay/minimap/map_marker.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/ai_target_registry.h"
#include "platform/packages/creature_spawner.h"
#include "ratio_reporter.h"
#include "the_visit.h"

namespace mf::bench {
namespace {

constexpr double kGrowthGoal = 1.5;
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

// The blocks one animal is made of: its three objects (the animal, its health bar and its
// minimap marker) and six parts, and the small blocks of their lists and names.
const std::vector<std::size_t>& AnimalBlocks() {
  static const std::vector<std::size_t> sizes = [] {
    std::vector<std::size_t> s{sizeof(GameObject), sizeof(GameObject), sizeof(GameObject),
                               sizeof(AiAgent),    sizeof(AiAnimalControler), sizeof(MapMarker),
                               sizeof(Slider),     sizeof(AiHealthSystem),    sizeof(Image)};
    for (std::size_t bytes : {8, 24, 24, 32, 32, 32, 40, 40, 24, 40}) s.push_back(bytes);
    return s;
  }();
  return sizes;
}

// The bare baseline's batch: kBatch animals' blocks, allocated and written through.
void BareBatch(std::vector<std::unique_ptr<char[]>>& blocks) {
  for (int k = 0; k < kBatch; ++k) {
    for (std::size_t bytes : AnimalBlocks()) {
      blocks.emplace_back(new char[bytes]);
      std::memset(blocks.back().get(), k, bytes);
    }
  }
}

// Each repetition's cost of a spawn in nanoseconds, the engine's and the baseline's, by the
// size of the herd.
struct Costs {
  std::vector<double> engine, bare;
};
std::map<int, Costs>& SpawnCosts() {
  static std::map<int, Costs> costs;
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
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBatch * AnimalBlocks().size());
  int serial = 0;
  double engine = 0, bare = 0;  // seconds the batches added to their frames
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    s.engine.Frame(kStep);
    const double t1 = ThreadSeconds();
    BareBatch(blocks);
    s.engine.Frame(kStep);
    const double t2 = ThreadSeconds();
    s.engine.Frame(kStep);
    const double t3 = ThreadSeconds();
    SpawnBatch(s, made, serial);
    s.engine.Frame(kStep);  // their parts start
    const double t4 = ThreadSeconds();
    state.SetIterationTime(t4 - t3);
    bare += (t2 - t1) - (t1 - t0);
    engine += (t4 - t3) - (t3 - t2);
    blocks.clear();
    for (GameObject* o : made) s.engine.Destroy(o);
    made.clear();
    s.engine.Frame(kStep);
    s.engine.Frame(kStep);
  }
  const double spawns = static_cast<double>(state.iterations()) * kBatch;
  SpawnCosts()[N].engine.push_back(engine * 1e9 / spawns);
  SpawnCosts()[N].bare.push_back(bare * 1e9 / spawns);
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
      const Costs& c = SpawnCosts()[n];
      if (c.engine.empty()) continue;
      std::printf("spawn into %5d animals = %.2f us, bare baseline %.2f us (a batch of %d and its frame %.3f ms)\n",
                  n, Median(c.engine) / 1e3, Median(c.bare) / 1e3, kBatch, r.RealNanoseconds(Name(n)) / 1e6);
    }
    const Costs& first = SpawnCosts()[100];
    const Costs& last = SpawnCosts()[20000];
    const std::size_t reps = std::min(first.engine.size(), last.engine.size());
    if (reps == 0) return;
    std::vector<double> growth;
    for (std::size_t i = 0; i < reps; ++i) {
      if (first.bare[i] <= 0 || last.bare[i] <= 0 || first.engine[i] <= 0) continue;
      growth.push_back((last.engine[i] / last.bare[i]) / (first.engine[i] / first.bare[i]));
    }
    const double engine = Median(last.engine) / Median(first.engine);
    const double bare = Median(last.bare) / Median(first.bare);
    const double ratio = Median(growth);
    std::printf("spawn cost 20000/100 = %.2f, bare baseline's %.2f, engine/baseline = %.2f (goal <= %.1f): %s\n",
                engine, bare, ratio, kGrowthGoal, ratio > 0 && ratio <= kGrowthGoal ? "met" : "MISSED");
  });
}

// Survival frames of the gameplay scene with 100, 500, 1,000, 5,000 and 20,000 hunted animals
// about the player: the scene as the game builds it for the map's survival group (HUD,
// minimap, the mission controller), the creature spawner switched on as survival does, and
// every animal made from the game's own hunted-animal templates (agent, kill bookkeeping,
// health bar, minimap marker). The ring the animals live in grows with the herd so that the
// crowding (animals per square unit) is the same at every size. Prints the cost of a frame
// and of one animal in it against the goals: a 500-animal frame within 2 % of a 60 Hz frame
// (0.33 ms), the cost per animal at 1,000 within 1.5 x that at 100, and at 20,000 within
// 1.5 x that at 1,000.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/packages/creature_spawner.h"
#include "ratio_reporter.h"
#include "the_visit.h"

namespace mf::bench {
namespace {

constexpr double kFrameGoalNs = 0.02 * 1e9 / 60;  // 2 % of a 60 Hz frame
constexpr double kPerAnimalGrowthGoal = 1.5;

template <int N>
void SurvivalFrame(benchmark::State& state) {
  SurvivalVisit& s = TheVisit(N);
  for (auto _ : state) s.engine.Frame(kStep);
  state.counters["animals"] = s.spawner->living();
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterSideBySide("SurvivalFrame/100", SurvivalFrame<100>);
  RegisterSideBySide("SurvivalFrame/500", SurvivalFrame<500>);
  RegisterSideBySide("SurvivalFrame/1000", SurvivalFrame<1000>);
  RegisterSideBySide("SurvivalFrame/5000", SurvivalFrame<5000>);
  RegisterSideBySide("SurvivalFrame/20000", SurvivalFrame<20000>);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    const double f100 = r.Nanoseconds("SurvivalFrame/100");
    const double f500 = r.Nanoseconds("SurvivalFrame/500");
    const double f1000 = r.Nanoseconds("SurvivalFrame/1000");
    const double f5000 = r.Nanoseconds("SurvivalFrame/5000");
    const double f20000 = r.Nanoseconds("SurvivalFrame/20000");
    for (auto [n, ns] : {std::pair{100, f100}, {500, f500}, {1000, f1000}, {5000, f5000}, {20000, f20000}}) {
      std::printf("survival frame, %5d animals = %.3f ms, %.0f ns per animal", n, ns / 1e6, n > 0 ? ns / n : 0);
      if (f1000 > 0 && ns > 0) std::printf(", %.2f x the per-animal cost at 1,000", (ns / n) / (f1000 / 1000));
      std::printf("\n");
    }
    std::printf("500-animal frame = %.3f ms (goal <= %.2f ms): %s\n", f500 / 1e6, kFrameGoalNs / 1e6,
                f500 > 0 && f500 <= kFrameGoalNs ? "met" : "MISSED");
    const double growth = f100 > 0 ? (f1000 / 1000) / (f100 / 100) : 0;
    std::printf("per-animal cost 1000/100 = %.2f (goal <= %.1f): %s\n", growth,
                kPerAnimalGrowthGoal, growth > 0 && growth <= kPerAnimalGrowthGoal ? "met" : "MISSED");
    const double large = f1000 > 0 ? (f20000 / 20000) / (f1000 / 1000) : 0;
    std::printf("per-animal cost 20000/1000 = %.2f (goal <= %.1f): %s\n", large, kPerAnimalGrowthGoal,
                large > 0 && large <= kPerAnimalGrowthGoal ? "met" : "MISSED");
  });
}

// Survival frames of the gameplay scene with 1,000, 5,000 and 20,000 hunted animals about the
// player: the first map's survival group chosen in the menu, the scene as the game builds it
// (HUD, minimap, the mission controller), the creature spawner switched on by closing the
// intro dialog, and every animal made from the game's own hunted-animal templates (agent,
// kill bookkeeping, health bar, minimap marker with its picture). The spawner's ring grows
// with the herd so that the crowding (animals per square metre) is the same at every size.
// Prints the cost of a frame and of one animal in it, each size's cost per animal against
// the 1,000-animal figure (goal: at most 1.5 x at 20,000), and the cost of spawning one
// animal into the full scene against spawning it into a scene of 100 (goal: at most 1.5 x).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/gameplay_animal_content.h"
#include "content/scenes.h"
#include "data/catalogue.h"
#include "data/navigator.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/ai_target_registry.h"
#include "platform/packages/creature_spawner.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kFrameGoalNs = 0.02 * 1e9 / 60;  // 2 % of a 60 Hz frame, at 1,000 animals
constexpr double kPerAnimalGrowthGoal = 1.5;
constexpr double kSpawnGrowthGoal = 1.5;
constexpr int kSizes[] = {1000, 5000, 20000};

// The crowding of the game's own ring (15 to 30 m about the player, eight animals) would
// leave no room for a herd; the benchmark keeps one animal per 40 square metres of the
// ring at every size instead.
constexpr float kInnerRadius = 15;
constexpr float kSquareMetresPerAnimal = 40;

float OuterRadiusFor(int animals) {
  const float area = kSquareMetresPerAnimal * static_cast<float>(animals);
  return std::sqrt(kInnerRadius * kInnerRadius + area / std::numbers::pi_v<float>);
}

// The position in the active map of its first survival group.
int SurvivalGroupId(const EventHandlerMaps& navigator) {
  const Maps* map = navigator.ActiveMap();
  if (!map) return -1;
  for (const MissionGroups& group : map->missionGroups) {
    if (group.modeType == Mode::Survival) return group.Id;
  }
  return -1;
}

// One survival visit with `animals` living animals, built once per size.
struct Survival {
  explicit Survival(int animals) : engine(EngineSettings{dir.path(), 1, false}), automation(engine) {
    RegisterGame(engine);
    EngineHost::LoadSceneNow(engine, kMainMenuScene);
    automation.Step(1);
    EventHandlerMaps* navigator = EventHandlerMaps::Instance();
    navigator->ChangeMissionGroup(SurvivalGroupId(*navigator));
    engine.scenes().LoadScene(kGamePlayScene);
    automation.Step(2);
    GamePlay* game = GamePlay::Current();
    if (!game || !game->IsSurvival()) std::fprintf(stderr, "not a survival visit\n");
    if (!automation.Click("CloseDailoge")) std::fprintf(stderr, "no intro dialog to close\n");
    // The animals strike as ever, but the player does not die of it, so the visit stays one
    // of play for as long as the benchmark runs.
    if (AiTarget* target = engine.Service<AiTargetRegistry>().Current()) target->onHit.RemoveAll();

    spawner = engine.FindObjectOfType<CreatureSpawner>();
    if (!spawner) {
      std::fprintf(stderr, "the survival spawner is not on\n");
      std::exit(1);
    }
    spawner->waves.clear();  // the plain settings below, not survival's schedule
    spawner->templates.clear();
    for (int kind = 0; kind < kAnimaltypeCount; ++kind) spawner->templates.emplace_back(HuntedAnimalTemplate(kind));
    spawner->population = animals;
    spawner->spawnInterval = 0;  // one a frame
    spawner->innerRadius = kInnerRadius;
    spawner->outerRadius = OuterRadiusFor(animals);
    for (int f = 0; f < 2 * animals && spawner->living() < animals; ++f) engine.Frame(kStep);
    automation.Step(120);  // settle: starts run, herds spread
    if (spawner->living() != animals) {
      std::fprintf(stderr, "expected %d living animals, found %d\n", animals, spawner->living());
    }
  }
  ScratchDir dir;
  Engine engine;
  Automation automation;
  CreatureSpawner* spawner = nullptr;
  bool heldStill = false;
};

// The game's singletons belong to one engine at a time, so only one visit lives at once:
// a benchmark of another size builds its own afresh (outside the timed loop). Building one
// of 20,000 takes seconds, so this program runs each size's repetitions together rather
// than interleaved.
Survival& TheVisit(int animals) {
  static std::unique_ptr<Survival> visit;
  static int size = -1;
  if (size != animals) {
    visit.reset();
    visit = std::make_unique<Survival>(animals);
    size = animals;
  }
  return *visit;
}

void SurvivalFrame(benchmark::State& state, int animals) {
  Survival& s = TheVisit(animals);
  s.engine.MakeCurrent();
  for (auto _ : state) s.engine.Frame(kStep);
  state.counters["animals"] = s.spawner->living();
}

// Holds the herd still for the spawn benchmark: every component of the scene's animals and
// the spawner is disabled, so a frame costs next to nothing, while every object stays active
// in the scene for a spawn to find its way among. The frame benchmark of a size runs first.
void HoldStill(Survival& s) {
  if (s.heldStill) return;
  s.heldStill = true;
  s.spawner->SetEnabled(false);
  for (GameObject* animal : s.spawner->spawned()) {
    WalkTree(*animal, [](GameObject& o, int) {
      for (const auto& c : o.components()) c->SetEnabled(false);
      return WalkStep::Into;
    });
  }
  s.engine.Frame(kStep);
}

// One animal of the game's templates spawned into the visit, up to and including the frame
// that runs its Start; it is destroyed again outside the timed part.
void SpawnOne(benchmark::State& state, int animals) {
  Survival& s = TheVisit(animals);
  s.engine.MakeCurrent();
  HoldStill(s);
  const Vector3 at = s.engine.Service<AiTargetRegistry>().Current()->gameObject().transform().position();
  for (auto _ : state) {
    GameObject* animal = s.engine.Instantiate(HuntedAnimalTemplate(0), at + Vector3{5, 0, 5},
                                              Quaternion::Identity());
    s.engine.Frame(kStep);
    state.PauseTiming();
    s.engine.Destroy(animal);
    s.engine.Frame(kStep);
    state.ResumeTiming();
  }
}

std::string Name(const char* what, int n) { return std::string(what) + "/" + std::to_string(n); }

void Register(const char* what, void (*fn)(benchmark::State&, int), int n) {
  benchmark::RegisterBenchmark(Name(what, n).c_str(), [fn, n](benchmark::State& state) { fn(state, n); })
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(0.2)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  // Each size's benchmarks run together, on one visit: the frames first, then the spawns
  // into the same visit held still.
  Register("SpawnOne", SpawnOne, 100);
  for (const int n : kSizes) {
    Register("SurvivalFrame", SurvivalFrame, n);
    Register("SpawnOne", SpawnOne, n);
  }
  return RunAndCompare(
      argc, argv,
      [](const RatioReporter& r) {
        const double f1000 = r.Nanoseconds(Name("SurvivalFrame", 1000));
        for (const int n : kSizes) {
          const double ns = r.Nanoseconds(Name("SurvivalFrame", n));
          std::printf("survival frame, %5d animals = %.3f ms, %.0f ns per animal", n, ns / 1e6, ns / n);
          if (n != 1000 && f1000 > 0) {
            const double growth = (ns / n) / (f1000 / 1000);
            std::printf(", %.2f x the per-animal cost at 1000", growth);
          }
          std::printf("\n");
        }
        std::printf("1000-animal frame = %.3f ms (goal <= %.2f ms): %s\n", f1000 / 1e6,
                    kFrameGoalNs / 1e6, f1000 > 0 && f1000 <= kFrameGoalNs ? "met" : "MISSED");
        const double f20000 = r.Nanoseconds(Name("SurvivalFrame", 20000));
        const double growth = f1000 > 0 ? (f20000 / 20000) / (f1000 / 1000) : 0;
        std::printf("per-animal cost 20000/1000 = %.2f (goal <= %.1f): %s\n", growth,
                    kPerAnimalGrowthGoal, growth > 0 && growth <= kPerAnimalGrowthGoal ? "met" : "MISSED");
        const double s100 = r.Nanoseconds(Name("SpawnOne", 100));
        for (const int n : kSizes) {
          std::printf("spawning one animal among %5d = %.1f us\n", n, r.Nanoseconds(Name("SpawnOne", n)) / 1e3);
        }
        const double spawnGrowth = s100 > 0 ? r.Nanoseconds(Name("SpawnOne", 20000)) / s100 : 0;
        std::printf("spawn cost among 20000 / among 100 = %.2f (goal <= %.1f): %s\n", spawnGrowth,
                    kSpawnGrowthGoal, spawnGrowth > 0 && spawnGrowth <= kSpawnGrowthGoal ? "met" : "MISSED");
      },
      /*interleave=*/false);
}

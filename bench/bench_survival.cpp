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
#include <memory>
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
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_controller.h"
#include "platform/packages/animal_stats.h"
#include "platform/packages/creature_spawner.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kFrameGoalNs = 0.02 * 1e9 / 60;  // 2 % of a 60 Hz frame
constexpr double kPerAnimalGrowthGoal = 1.5;

// The game's hunted templates, each wrapped so that an animal surely carries its agent (a
// template that already has one is used as it stands).
std::vector<std::string> RegisterBenchTemplates(Engine& engine) {
  std::vector<std::string> names;
  for (int kind = 0; kind < kAnimaltypeCount; ++kind) {
    const TemplateRegistry::Builder* real = engine.templates().Find(HuntedAnimalTemplate(kind));
    if (!real) continue;
    const std::string name = std::string("Bench_") + HuntedAnimalTemplate(kind);
    engine.templates().Register(name, [builder = *real, kind](GameObject& root) {
      builder(root);
      if (!root.GetComponent<AiAgent>()) root.AddComponent<AiAgent>().Apply(HuntedKindStatsFor(kind));
    });
    names.push_back(name);
  }
  return names;
}

// One survival visit with `animals` living animals, built once per size.
struct Survival {
  explicit Survival(int animals) : engine(EngineSettings{dir.path(), 1, false}), automation(engine) {
    RegisterGame(engine);
    EngineHost::LoadSceneNow(engine, kGamePlayScene);
    // The map's survival group, as its button on the map screen picks it, then the scene
    // again (the navigator stays across loads).
    if (EventHandlerMaps* navigator = EventHandlerMaps::Instance()) navigator->ChangeMissionGroup(1);
    EngineHost::LoadSceneNow(engine, kGamePlayScene);
    automation.Step(2);
    if (!automation.Click("CloseDailoge")) std::fprintf(stderr, "no intro dialog to close\n");
    if (GamePlay* game = GamePlay::Instance()) game->Starter = false;  // no countdown
    GameObject* playerObject = engine.FindObjectOfType<AnimalController>()
                                   ? &engine.FindObjectOfType<AnimalController>()->gameObject()
                                   : nullptr;
    if (!playerObject && GamePlay::Instance()) playerObject = GamePlay::Instance()->player.get();
    if (!playerObject) playerObject = &engine.CreateGameObject("Player");
    AiTarget* target = playerObject->GetComponent<AiTarget>();
    if (!target) target = &playerObject->AddComponent<AiTarget>();
    // The animals strike as ever, but the player does not die of it, so the visit stays one
    // of play for as long as the benchmark runs.
    target->onHit.RemoveAll();

    GameObject* holder = nullptr;
    for (GameObject* o : automation.FindAll("wildlifeSpawner", true)) holder = o;
    if (!holder) holder = &engine.CreateGameObject("wildlifeSpawner");
    spawner = holder->GetComponent<CreatureSpawner>();
    if (!spawner) spawner = &holder->AddComponent<CreatureSpawner>();
    spawner->waves.clear();  // the plain settings below, not survival's schedule
    spawner->templates = RegisterBenchTemplates(engine);
    spawner->population = animals;
    spawner->spawnInterval = 0;
    // The same crowding at every size: the ring's area grows with the herd, 13 pi square
    // units an animal (1,000 animals between 15 and 115 units out).
    spawner->innerRadius = 15;
    spawner->outerRadius = static_cast<float>(std::sqrt(15.0 * 15.0 + 13.0 * animals));
    holder->SetActive(true);
    for (int f = 0; f < 4 * animals && spawner->living() < animals; ++f) engine.Frame(kStep);
    automation.Step(120);  // settle: starts run, herds spread
    if (spawner->living() != animals) {
      std::fprintf(stderr, "expected %d living animals, found %d\n", animals, spawner->living());
    }
  }
  ScratchDir dir;
  Engine engine;
  Automation automation;
  CreatureSpawner* spawner = nullptr;
};

// The game's singletons belong to one engine at a time, so only one visit lives at once:
// a benchmark of another size builds its own afresh (outside the timed loop).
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

template <int N>
void SurvivalFrame(benchmark::State& state) {
  Survival& s = TheVisit(N);
  s.engine.MakeCurrent();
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

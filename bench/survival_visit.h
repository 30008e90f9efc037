#pragma once

// A survival visit of the gameplay scene with a given number of hunted animals about the
// player, for benchmarks (native, bench_survival, and the browser build's, web/): the scene
// as the game builds it (HUD, minimap, the mission controller), the creature spawner
// switched on as survival does, and every animal made from the game's own hunted-animal
// templates (agent, kill bookkeeping, health bar, minimap marker).

#include <cmath>
#include <cstdio>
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

namespace mf::bench {

inline constexpr double kStep = 1.0 / 60.0;

// The game's hunted templates, each wrapped so that an animal surely carries its agent (a
// template that already has one is used as it stands).
inline std::vector<std::string> RegisterBenchTemplates(Engine& engine) {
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

// The game's singletons belong to one engine at a time: only one visit may live at once.
struct SurvivalVisit {
  SurvivalVisit(int animals, EngineSettings settings) : engine(std::move(settings)), automation(engine) {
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
    spawner->spawnInterval = 0;  // the whole herd in the first frame
    // The same crowding at every size: the ring's area grows with the herd, 13 pi square
    // units an animal (1,000 animals between 15 and 115 units out).
    spawner->innerRadius = 15;
    spawner->outerRadius = static_cast<float>(std::sqrt(15.0 * 15.0 + 13.0 * animals));
    holder->SetActive(true);
    for (int f = 0; f < 4 && spawner->living() < animals; ++f) engine.Frame(kStep);
    automation.Step(120);  // settle: starts run, herds spread
    if (spawner->living() != animals) {
      std::fprintf(stderr, "expected %d living animals, found %d\n", animals, spawner->living());
    }
  }
  Engine engine;
  Automation automation;
  CreatureSpawner* spawner = nullptr;
};

}  // namespace mf::bench

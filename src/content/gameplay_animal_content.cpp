/*
 * Registers the builders that turn an empty root object into a hunted animal, a player animal or a
 * target icon. The parts of an animal are joined by events: an agent's death reaches its
 * controler, a hit on the player's AiTarget reaches the health system, and that system's death
 * event switches the player's controller off. Each handler keeps a Ref and tests it first, so an
 * event does nothing once the component is gone. Both sorts of animal are held to the same
 * kMapGround.
 */
#include "content/gameplay_animal_content.h"

#include <string>

#include "data/catalogue.h"
#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/ai_health_system.h"
#include "gameplay/kill_tracking/player_handler.h"
#include "gameplay/kill_tracking/player_health_system.h"
#include "gameplay/minimap/map_marker.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_controller.h"
#include "platform/packages/animal_stats.h"

namespace mf {

namespace {

// Template and picture keys per kind, in Animaltype order.
constexpr const char* kKindKeys[kAnimaltypeCount] = {
    "Buffalo", "Cheetah", "Elephant", "Hippo",   "Lion",    "Rhino",
    "Zebra",   "WhiteLion", "Tiger",  "Hyena",   "Gazelle", "Giraffe",
};
// Index is the Animaltype value, as in kKindKeys, so a new kind needs an entry at the same place
// in both. Whole literals let HuntedAnimalTemplate return a pointer that stays valid for the whole
// run.
constexpr const char* kHuntedTemplates[kAnimaltypeCount] = {
    "Animal_Buffalo", "Animal_Cheetah", "Animal_Elephant", "Animal_Hippo",
    "Animal_Lion",    "Animal_Rhino",   "Animal_Zebra",    "Animal_WhiteLion",
    "Animal_Tiger",   "Animal_Hyena",   "Animal_Gazelle",  "Animal_Giraffe",
};

// The roster's animals: template, name key.
constexpr const char* kPlayerKeys[] = {"Lion", "Tiger", "Cheetah", "WhiteLion"};

void BuildHuntedAnimal(GameObject& root, Animaltype kind) {
  Engine& engine = root.engine();
  auto& agent = root.AddComponent<AiAgent>();
  agent.Apply(HuntedKindStatsFor(static_cast<int>(kind)));
  agent.bounds = kMapGround;
  auto& controler = root.AddComponent<AiAnimalControler>();
  controler.animaltype = kind;
  agent.onDeath.Add([ref = Ref<AiAnimalControler>(&controler)] {
    if (AiAnimalControler* c = ref.get()) c->AnimalDead();
  });
  // For the kind at index 6 this gives "Marker_Zebra".
  root.AddComponent<MapMarker>().markerSprite = std::string("Marker_") + kKindKeys[static_cast<int>(kind)];

  // The bar floats over the animal and follows its agent's health.
  GameObject& bar = engine.CreateGameObject("HealthBar", &root);
  bar.transform().SetLocalPosition({0, 2.5f, 0});
  auto& slider = bar.AddComponent<Slider>();
  slider.interactable = false;
  bar.AddComponent<AiHealthSystem>().HealthBAr = &slider;
}

void BuildPlayerAnimal(GameObject& root) {
  Engine& engine = root.engine();
  GameObject& effect = engine.CreateGameObject("Effect", &root);
  effect.SetActive(false);  // shown when the animal is spawned
  root.AddComponent<PLayerHandler>().Effect = &effect;
  auto& health = root.AddComponent<PlayerHealthSystem>();
  // Hunted animals' attacks arrive here, already lowered by the player's defence.
  root.AddComponent<AiTarget>().onHit.Add([ref = Ref<PlayerHealthSystem>(&health)](int amount) {
    if (PlayerHealthSystem* h = ref.get()) h->DamagePlayer(amount);
  });
  auto& controller = root.AddComponent<AnimalController>();
  controller.bounds = kMapGround;
  // A dead animal stays in the world behind the failure window: it no longer answers the keys.
  health.DeathEvent.Add([ref = Ref<AnimalController>(&controller)] {
    if (AnimalController* c = ref.get()) c->SetEnabled(false);
  });
}

}  // namespace

const char* HuntedAnimalTemplate(int animaltype) {
  // A value outside the table gives an empty string rather than null, so a caller can still build
  // a std::string from the result, as the survival waves do.
  return animaltype >= 0 && animaltype < kAnimaltypeCount ? kHuntedTemplates[animaltype] : "";
}

void RegisterGamePlayAnimalTemplates(Engine& engine) {
  auto& templates = engine.templates();
  for (int kind = 0; kind < kAnimaltypeCount; ++kind) {
    // The kind is captured by value, so each builder keeps its own after the loop moves on.
    templates.Register(kHuntedTemplates[kind], [kind](GameObject& root) {
      BuildHuntedAnimal(root, static_cast<Animaltype>(kind));
    });
  }
  for (const char* key : kPlayerKeys) {
    // The roster shares one builder, so only the template name differs here.
    templates.Register(std::string("Player_") + key, [](GameObject& root) { BuildPlayerAnimal(root); });
  }
  templates.Register(kTargetIconTemplate, [](GameObject& root) {
    root.rect = {0, 0, 8, 4};
    root.AddComponent<Image>();
  });
}

}  // namespace mf

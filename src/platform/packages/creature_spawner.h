#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class AiAgent;
class GameObject;

// Keeps the world around the player stocked with hunted animals while its object is
// active (survival): whenever fewer than `population` of its animals are alive it spawns
// one every `spawnInterval` seconds of game time (the first at once on activation), of a
// kind drawn from `templates`, at a point drawn in the ring between `innerRadius` and
// `outerRadius` around the player's AiTarget, facing a random way. Every draw uses the
// engine's seeded Random. Dead animals no longer count (their bodies are the kill
// bookkeeping's to remove); living ones that stray beyond 2 x `outerRadius` are removed
// and replaced. Without a player, or with no templates, it spawns nothing; inactive, it
// does nothing at all. Spawned animals are named after their template and a running
// number ("Animal_Zebra-3").
class CreatureSpawner : public Component {
 public:
  std::vector<std::string> templates;  // hunted-animal template names
  int population = 8;
  float spawnInterval = 2;  // seconds of game time
  float innerRadius = 20;   // metres from the player
  float outerRadius = 40;

  // Its animals alive now.
  int living() const;
  // Every animal it spawned that still exists, dead ones included, oldest first.
  std::vector<GameObject*> spawned() const;

  void OnEnable() override;
  void Update() override;

 private:
  struct Spawn {
    Ref<GameObject> object;
    Ref<AiAgent> agent;
  };

  void Prune();
  void SpawnOne();

  std::vector<Spawn> spawned_;
  float untilNext_ = 0;
  int serial_ = 0;
};

}  // namespace mf

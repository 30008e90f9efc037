#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class AiAgent;
class GameObject;

// One stage of a survival game's schedule: from `from` seconds of game time after the
// spawner first went on, new animals are drawn from `templates` (a name listed twice is
// drawn twice as often), one every `spawnInterval` seconds while fewer than `population`
// of the spawner's animals are alive.
struct SpawnWave {
  float from = 0;
  std::vector<std::string> templates;
  int population = 8;
  float spawnInterval = 2;
};

// Keeps the world around the player stocked with hunted animals while its object is
// active (survival): whenever fewer than `population` of its animals are alive it spawns
// one every `spawnInterval` seconds of game time (the first at once on activation; an
// interval of 0 or less makes up the whole shortfall in one frame), of a
// kind drawn from `templates`, at a point drawn in the ring between `innerRadius` and
// `outerRadius` around the player's AiTarget, facing a random way. Every draw uses the
// engine's seeded Random. Dead animals no longer count (their bodies are the kill
// bookkeeping's to remove); living ones that stray beyond 2 x `outerRadius` are removed
// and replaced. Without a player, or with no templates, it spawns nothing; inactive, it
// does nothing at all. Spawned animals are named after their template and a running
// number ("Animal_Zebra-3"). A frame costs one pass over its animals, which prunes and
// counts them together.
//
// With a schedule (`waves`), the wave in force (the last whose `from` has passed; the
// first before that) gives the templates, the population and the interval instead of the
// three plain settings, so a game can start gently and grow harder. Animals of an earlier
// wave stay; the clock counts only while the spawner is active.
class CreatureSpawner : public Component {
 public:
  std::vector<std::string> templates;  // hunted-animal template names
  int population = 8;
  float spawnInterval = 2;  // seconds of game time
  float innerRadius = 20;   // metres from the player
  float outerRadius = 40;
  std::vector<SpawnWave> waves;  // the schedule, in order of `from`; empty: the plain settings

  // Its animals alive now.
  int living() const;
  // Seconds of game time the spawner has been active.
  float elapsed() const { return elapsed_; }
  // The wave in force, or nullptr without a schedule (the plain settings apply).
  const SpawnWave* CurrentWave() const;
  // Every animal it spawned that still exists, dead ones included, oldest first.
  std::vector<GameObject*> spawned() const;

  void OnEnable() override;
  void Update() override;

 private:
  struct Spawn {
    Ref<GameObject> object;
    Ref<AiAgent> agent;
  };

  // Drops the spawns that are gone, destroys the strays; returns the living left.
  int Prune();
  // False when the drawn template is unknown (the engine has logged it).
  bool SpawnOne(const std::vector<std::string>& kinds);

  std::vector<Spawn> spawned_;
  float untilNext_ = 0;
  float elapsed_ = 0;
  int serial_ = 0;
};

}  // namespace mf

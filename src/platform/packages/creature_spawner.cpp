#include "platform/packages/creature_spawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/ai_target_registry.h"

namespace mf {

namespace {

// Whether `a` lies more than `distance` from `b` on the ground, without a square root.
bool Beyond(Vector3 a, Vector3 b, float distance) {
  const double dx = double(a.x) - b.x, dz = double(a.z) - b.z;
  return dx * dx + dz * dz > double(distance) * distance;
}

}  // namespace

int CreatureSpawner::living() const {
  int n = 0;
  for (const Spawn& s : spawned_) {
    if (s.object && !s.object->destroyPending() && (!s.agent || !s.agent->dead())) ++n;
  }
  return n;
}

std::vector<GameObject*> CreatureSpawner::spawned() const {
  std::vector<GameObject*> out;
  for (const Spawn& s : spawned_) {
    if (s.object) out.push_back(s.object.get());
  }
  return out;
}

void CreatureSpawner::OnEnable() { untilNext_ = 0; }

const SpawnWave* CreatureSpawner::CurrentWave() const {
  if (waves.empty()) return nullptr;
  const SpawnWave* now = &waves.front();
  for (const SpawnWave& w : waves) {
    if (w.from <= elapsed_) now = &w;
  }
  return now;
}

int CreatureSpawner::Prune() {
  const AiTarget* player = engine().Service<AiTargetRegistry>().Current();
  const float far = 2 * outerRadius;
  Vector3 centre{};
  if (player) centre = player->gameObject().transform().position();
  // One pass: a spawn whose object is gone leaves the list, a straying one is destroyed and
  // leaves it, and the rest that live are counted.
  int alive = 0;
  std::erase_if(spawned_, [&](Spawn& s) {
    GameObject* object = s.object.get();
    if (!object) return true;
    if (object->destroyPending()) return false;
    const AiAgent* agent = s.agent.get();
    if (agent && agent->dead()) return false;
    if (player && agent && Beyond(object->transform().position(), centre, far)) {
      engine().Destroy(object);
      return true;
    }
    ++alive;
    return false;
  });
  return alive;
}

void CreatureSpawner::Update() {
  const int alive = Prune();
  const float dt = engine().time().deltaTime();
  elapsed_ += dt;
  untilNext_ -= dt;
  const SpawnWave* wave = CurrentWave();
  const std::vector<std::string>& kinds = wave ? wave->templates : templates;
  const int wanted = wave ? wave->population : population;
  const float interval = wave ? wave->spawnInterval : spawnInterval;
  if (untilNext_ > 0 || alive >= wanted) return;
  if (kinds.empty() || !engine().Service<AiTargetRegistry>().Current()) return;
  // An interval of 0 (or less) fills the population at once; else one animal a turn.
  const int count = interval > 0 ? 1 : wanted - alive;
  for (int i = 0; i < count; ++i) {
    if (!SpawnOne(kinds)) break;  // an unknown kind: one error a frame is enough
  }
  untilNext_ = interval;
}

bool CreatureSpawner::SpawnOne(const std::vector<std::string>& kinds) {
  Random& random = engine().random();
  const AiTarget* player = engine().Service<AiTargetRegistry>().Current();
  const std::string& name = kinds[static_cast<std::size_t>(
      random.Range(0, static_cast<int>(kinds.size())))];
  const float inner = std::max(0.0f, std::min(innerRadius, outerRadius));
  const float outer = std::max(innerRadius, outerRadius);
  const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  const float radius = random.Range(inner, outer);
  const float heading = random.Range(0.0f, 360.0f);
  const Vector3 centre = player->gameObject().transform().position();
  const Vector3 at{centre.x + radius * std::sin(angle), centre.y,
                   centre.z + radius * std::cos(angle)};
  GameObject* animal = engine().Instantiate(name, at, Quaternion::AngleAxis(heading, Vector3::Up()));
  if (!animal) return false;  // unknown template: the engine has logged it
  animal->SetName(name + "-" + std::to_string(++serial_));
  spawned_.push_back({animal, animal->GetComponentInChildren<AiAgent>(true)});
  return true;
}

}  // namespace mf

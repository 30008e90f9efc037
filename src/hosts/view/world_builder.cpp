/*
 * Refills the world part of a view snapshot in place. BuildWorld finds the player, or falls back
 * on where it last stood, and then collects surfaces, ground features, animals and radar marks
 * around that spot. The steps run in a fixed order, because the ground pass reads the water areas
 * and map limits that the surface pass writes, and the radar pass reads widgets already in the
 * view. SurfaceCache holds what has to outlive a frame: the surfaces, the last player and the time
 * of its last swing.
 */
#include "hosts/view/world_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gameplay/minimap/map_marker.h"
#include "hosts/view/played_animal.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/ai_target_registry.h"

namespace mf::view {

namespace {

// How far from the player the living targets are looked for, for the pointers at the
// screen's edge: beyond every mission's spawn ring and the survival spawner's reach.
constexpr float kTargetSearchRadius = 120;

// A 32-bit mix of the lattice point (a small avalanche hash): neighbours look unrelated.
std::uint32_t Mix(int i, int j) {
  // Negative lattice coordinates wrap to large unsigned values here, and the products overflow by
  // design; in signed arithmetic that overflow would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ (static_cast<std::uint32_t>(j) * 0x85EBCA77u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

const GameObject* PlayerInPlay(Engine& engine) {
  const AiTarget* target = engine.Service<AiTargetRegistry>().Current();
  if (!target) return nullptr;
  const GameObject& o = target->gameObject();
  // A parented or inactive object counts as no player, which sends BuildWorld to its fallback
  // branch.
  return o.parent() || !o.activeInHierarchy() ? nullptr : &o;
}

// A hunted animal the radar marks: one the player is after.
bool IsTarget(const GameObject& o) {
  const MapMarker* marker = o.GetComponent<MapMarker>();
  if (!marker || !marker->isActive) return false;
  const Image* image = marker->MarkerImage();
  return image && image->enabled() && !image->picture.empty();
}

Animal AnimalOf(const AiAgent& agent) {
  const GameObject& o = agent.gameObject();
  Animal a;
  a.kind = agent.kind;
  a.position = o.transform().position();
  a.heading = o.transform().heading();
  a.health = agent.health();
  a.fullHealth = agent.fullHealth;
  a.dead = agent.dead();
  a.target = IsTarget(o);
  return a;
}

// Searches the scene only when the cache is invalid, then reads positions and scales afresh, so a
// surface that moves is still followed.
void TakeSurfaces(Engine& engine, World& world, SurfaceCache& cache) {
  if (!cache.Valid()) {
    cache.found.clear();
    for (MeshRenderer* surface : engine.FindObjectsOfType<MeshRenderer>()) {
      if (!surface->gameObject().parent()) cache.found.emplace_back(surface);  // not a model's mesh
    }
  }
  // Water and the ground are few and large, placed by their centre and scale: one surface
  // of a unit square per unit of scale on the ground.
  for (const Ref<MeshRenderer>& ref : cache.found) {
    const MeshRenderer* surface = ref.get();
    // An inactive surface is passed over but stays cached, so it shows again once it is
    // reactivated.
    if (!surface->gameObject().activeInHierarchy()) continue;
    const Transform& t = surface->gameObject().transform();
    const Vector3 at = t.position();
    const Vector3 size = t.lossyScale();
    // The absolute value keeps a mirrored (negative) scale from swapping the edges: a centre of 10
    // with a scale of -40 still spans -10 to 30.
    const float hx = std::abs(size.x) / 2, hz = std::abs(size.z) / 2;
    const std::string& texture = surface->material.mainTexture;
    if (texture == "Water") {
      world.water.push_back({at.x - hx, at.z - hz, at.x + hx, at.z + hz});
    } else if (texture == "Ground") {
      // The map has a single extent, so with several ground surfaces the last one in the cache
      // sets it.
      world.minX = at.x - hx;
      world.maxX = at.x + hx;
      world.minZ = at.z - hz;
      world.maxZ = at.z + hz;
    }
  }
}

void TakeGround(World& world) {
  const Vector3 p = world.player.position;
  // Rounding outwards covers the whole view, negative coordinates included: with the player at x =
  // 5, a radius of 8 and a spacing of 2, i runs from -2 to 7, which is x from -4 to 14.
  const int i0 = static_cast<int>(std::floor((p.x - world.radiusX) / kGroundSpacing));
  const int i1 = static_cast<int>(std::ceil((p.x + world.radiusX) / kGroundSpacing));
  const int j0 = static_cast<int>(std::floor((p.z - world.radiusZ) / kGroundSpacing));
  const int j1 = static_cast<int>(std::ceil((p.z + world.radiusZ) / kGroundSpacing));
  for (int j = j0; j <= j1; ++j) {
    for (int i = i0; i <= i1; ++i) {
      GroundKind kind;
      if (!GroundAt(i, j, kind)) continue;
      const float x = static_cast<float>(i) * kGroundSpacing, z = static_cast<float>(j) * kGroundSpacing;
      if (!world.OnMap(x, z)) continue;
      bool wet = false;
      for (const WaterArea& w : world.water) wet = wet || w.Contains(x, z);
      // A point inside any water area gets no feature, which is why the water list must be filled
      // first.
      if (!wet) world.ground.push_back({kind, x, z});
    }
  }
}

void TakeAnimals(Engine& engine, World& world) {
  const Vector3 p = world.player.position;
  // Half the diagonal of the view rectangle, so its corners are within reach; radii of 3 and 4
  // give 5. The test in the loop then drops whatever lies outside the rectangle.
  const float reach = std::hypot(world.radiusX, world.radiusZ);
  for (const AiAgent* agent : engine.spatial().Within<AiAgent>(p, reach)) {
    const Vector3 at = agent->gameObject().transform().position();
    if (std::abs(at.x - p.x) > world.radiusX || std::abs(at.z - p.z) > world.radiusZ) continue;
    world.animals.push_back(AnimalOf(*agent));
  }
  // Bodies first, so a living animal standing on one is painted over it.
  std::stable_partition(world.animals.begin(), world.animals.end(), [](const Animal& a) { return a.dead; });
  // A separate query with its own radius and no rectangle test, so a living target on screen
  // appears in both lists.
  for (const AiAgent* agent : engine.spatial().Within<AiAgent>(p, kTargetSearchRadius)) {
    if (agent->dead()) continue;
    Animal a = AnimalOf(*agent);
    if (a.target) world.targets.push_back(a);
  }
}

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// fmod keeps the sign of its input, hence the added turn: -90 becomes 270, and 450 becomes 90.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360;
  return d;
}

// Without a frame widget `shown` keeps its reset value, although arrow and icon widgets are still
// read.
void TakeRadar(const View& view, Radar& radar) {
  for (const Widget& w : view.widgets) {
    if (!w.inRadar) continue;
    switch (RoleOfPicture(w.picture)) {
      case PictureRole::RadarFrame:
        radar.shown = true;
        radar.rect = w.rect;
        radar.centre = Centre(w.rect);
        break;
      case PictureRole::RadarArrow:
        // The minimap turns its arrow clockwise by the player's heading.
        radar.arrowHeading = Wrap360(-w.rotation);
        break;
      case PictureRole::AnimalIcon:
        radar.markers.push_back({Centre(w.rect), AnimalKindOfPicture(w.picture), w.color.a});
        break;
      default:
        break;
    }
  }
}

// Follows the swings of the animal in play, from the first snapshot that sees it.
void HearSwings(Engine& engine, const GameObject& player, SurfaceCache& cache) {
  AnimalController* controller = player.GetComponent<AnimalController>();
  // Staying with the same controller keeps both the connection and the recorded swing time from
  // frame to frame.
  if (controller == cache.swinging.get()) return;
  cache.swinging = controller;
  *cache.swungAt = -1;
  // Reset before the null check, so a player without a controller keeps no connection to the
  // previous one.
  cache.swings = {};
  if (!controller) return;
  // The handler shares ownership of the time cell but holds the clock by plain pointer, so the
  // engine's clock must outlive the connection.
  cache.swings = Listen(controller, &AnimalController::onSwing,
                        [at = cache.swungAt, clock = &engine.time()] { *at = clock->time(); });
}

}  // namespace

// One dead surface invalidates the whole cache, and an empty cache is invalid too, so a search
// that found nothing is repeated.
bool SurfaceCache::Valid() const {
  if (found.empty()) return false;
  return std::all_of(found.begin(), found.end(), [](const Ref<MeshRenderer>& r) { return r.get() != nullptr; });
}

bool GroundAt(int i, int j, GroundKind& kind) {
  // Sparse enough that the ground reads as ground, not as noise around the animals.
  const std::uint32_t h = Mix(i, j) % 1000;
  // The limits are cumulative: of 1000 values 30 give grass, the next 10 stone, 6 trees and 1
  // water, leaving 953 bare.
  if (h < 30) {
    kind = GroundKind::Grass;
  } else if (h < 40) {
    kind = GroundKind::Stone;
  } else if (h < 46) {
    kind = GroundKind::Tree;
  } else if (h < 47) {
    kind = GroundKind::Water;
  } else {
    // `kind` is left unwritten here, so callers must test the result before reading it.
    return false;
  }
  return true;
}

void BuildWorld(Engine& engine, View& view, const ViewOptions& options, SurfaceCache& surfaces) {
  World& world = view.world;
  // Emptied before the player is looked up, so the early return below leaves nothing from the
  // previous frame.
  world.ground.clear();
  world.water.clear();
  world.animals.clear();
  world.targets.clear();
  world.radar.markers.clear();
  world.radar = Radar{};
  if (const GameObject* player = PlayerInPlay(engine)) {
    world.player.kind = PlayedAnimalKind(*player);
    world.player.position = player->transform().position();
    world.player.heading = player->transform().heading();
    world.player.present = true;
    HearSwings(engine, *player, surfaces);
    // Negative means no swing heard yet; otherwise it is the age in game time, so a swing at 12.0
    // read at 12.25 gives 0.25.
    world.player.sinceSwing = *surfaces.swungAt < 0 ? -1 : engine.time().time() - *surfaces.swungAt;
    // Copied last, so the remembered player includes its swing age, which then stays frozen while
    // the player is gone.
    surfaces.lastPlayer = world.player;
    surfaces.sawPlayer = true;
  } else if (surfaces.sawPlayer && surfaces.Valid()) {
    world.player = surfaces.lastPlayer;
    world.player.present = false;
  } else {
    // Forgotten for good, so a position from a destroyed scene cannot reappear over the surfaces
    // of the next one.
    surfaces.sawPlayer = false;
    world.shown = false;
    return;
  }
  world.shown = true;
  world.radiusX = options.worldRadiusX;
  world.radiusZ = options.worldRadiusZ;
  constexpr float kNoEnd = std::numeric_limits<float>::infinity();
  // Endless limits stand in until a ground surface sets real ones, and resetting them each time
  // drops those of an earlier scene.
  world.minX = world.minZ = -kNoEnd;
  world.maxX = world.maxZ = kNoEnd;
  TakeSurfaces(engine, world, surfaces);
  TakeGround(world);
  TakeAnimals(engine, world);
  TakeRadar(view, world.radar);
}

}  // namespace mf::view

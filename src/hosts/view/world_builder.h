#pragma once

#include <memory>
#include <vector>

#include "hosts/view/view.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/packages/animal_controller.h"

namespace mf {
class Engine;
class MeshRenderer;
}

namespace mf::view {

// Fills `view.world` (see view.h): the player's animal is the root object carrying the
// AiTarget the hunted animals go for (the menus show the same animal only as a model under
// their camera, which is no world), of the kind the roster says the player chose
// (PlayedAnimalKind); the animals come from one query of the spatial index
// around it; the ground features from their places; the water and the map's extent from
// the scene's surfaces; the radar from the widgets of `view` already built. Once the
// player's animal leaves a scene whose surfaces still stand (a won mission removes it), the
// world stays shown about where it last stood, with `player.present` false. Outside play
// `world.shown` is false and the rest is empty.
//
// The scene's surfaces are looked up once and kept in `surfaces` while every one of them
// lives (a scene load or a restart destroys them, and the next build looks again), so a
// frame never walks the scene.
struct SurfaceCache {
  std::vector<Ref<MeshRenderer>> found;
  // The player's animal as last seen among these surfaces, if it was.
  PlayerAnimal lastPlayer;
  bool sawPlayer = false;
  bool Valid() const;
  // The swings of the player's animal, heard as they happen (a swing and the next frame's
  // snapshot may be a whole frame apart): the game time of the last one, or negative.
  ScopedConnection<AnimalController> swings;
  Ref<AnimalController> swinging;
  std::shared_ptr<double> swungAt = std::make_shared<double>(-1);
};
void BuildWorld(Engine& engine, View& view, const ViewOptions& options, SurfaceCache& surfaces);

// The ground feature at the lattice point (i, j) — the place (i, j) x kGroundSpacing metres
// — or none (false) for bare ground. Deterministic: the same point always gives the same.
inline constexpr float kGroundSpacing = 2;
bool GroundAt(int i, int j, GroundKind& kind);

}  // namespace mf::view

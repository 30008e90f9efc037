/*
 * Drives a radar map centred on the player's animal. Awake collects the parts of the panel and
 * Start the player. After that, LateUpdate turns the panel or the arrow, while the markers find
 * the controller through Instance and call checkIn, which decides their visibility, position and
 * opacity.
 */
#include "gameplay/minimap/map_canvas_controller.h"

#include <algorithm>

#include "gameplay/minimap/inner_map.h"
#include "gameplay/minimap/map_arrow.h"
#include "gameplay/minimap/map_marker.h"
#include "gameplay/minimap/marker_group.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/engine.h"

namespace mf {

MapCanvasController* MapCanvasController::Instance() {
  if (MapCanvasController* live = _instance.get()) return live;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // Only an unambiguous controller is registered: with two, markers could not know which
  // map they belong to.
  const std::vector<MapCanvasController*> found = engine->FindObjectsOfType<MapCanvasController>();
  // Nothing is stored on failure, so later calls repeat the search until exactly one controller is
  // found.
  if (found.size() != 1) return nullptr;
  _instance = found.front();
  return found.front();
}

void MapCanvasController::Awake() {
  mapRect = &gameObject();
  Log& log = engine().log();
  innerMap = GetComponentInChildren<InnerMap>(true);
  if (!innerMap) log.Error("InnerMap component is missing from children");
  mapArrow = GetComponentInChildren<MapArrow>(true);
  if (!mapArrow) log.Error("MapArrow component is missing from children");
  markerGroup = GetComponentInChildren<mf::MarkerGroup>(true);
  if (!markerGroup) log.Error("MerkerGroup component is missing. It must be a child of InnerMap");
  // Measured once; a later change to the inner map's size does not reach the marker positions.
  innerMapRadius = innerMap ? innerMap->getMapRadius() : 0;
}

void MapCanvasController::Start() {
  if (GamePlay* gamePlay = engine().FindObjectOfType<GamePlay>()) playerTransform = gamePlay->player;
}

void MapCanvasController::LateUpdate() {
  if (!playerTransform) Start();
  GameObject* player = playerTransform.get();
  if (!player) return;
  const float yaw = player->transform().heading();
  if (rotateMap) {
    // A heading of 90 (east) turns the panel 90 degrees counter-clockwise, which brings east to
    // the top.
    gameObject().rectRotation = yaw;
    if (MapArrow* arrow = mapArrow.get()) arrow->rotate(0);
  } else if (MapArrow* arrow = mapArrow.get()) {
    // Headings turn clockwise seen from above; screen rotations counter-clockwise.
    arrow->rotate(-yaw);
  }
}

InnerMap* MapCanvasController::InnerMapComponent() const { return innerMap.get(); }

mf::MarkerGroup* MapCanvasController::MarkerGroup() const { return markerGroup.get(); }

// The tests run from cheap to costly: the active flag, then the squared distance, then the exact
// one. Visibility is asked first so that show and hide run on a change, not on each frame.
void MapCanvasController::checkIn(MapMarker& marker) {
  GameObject* player = playerTransform.get();
  if (!player) return;
  if (!marker.isActive) {
    if (marker.isVisible()) marker.hide();
    return;
  }
  const float R = radarDistance * scale;
  const float Rmax = maxRadarDistance * scale;
  const Vector3 at = marker.getPosition();
  const Vector3 from = player->transform().position();
  // Most markers of a large herd are far beyond the radar: a squared distance with a margin
  // far wider than any rounding settles those without the exact distance.
  const double dx = double(at.x) - from.x, dz = double(at.z) - from.z;
  const double d2 = dx * dx + dz * dz;
  const auto surelyBeyond = [d2](float limit) { return d2 > 1.0001 * double(limit) * limit; };
  if (surelyBeyond(R) && (hideOutOfRadius || surelyBeyond(Rmax))) {
    if (marker.isVisible()) marker.hide();
    return;
  }
  const float d = DistanceXZ(from, at);

  float mapDistance = d;
  float opacity = 1;
  if (d > R) {
    if (hideOutOfRadius || d > Rmax) {
      if (marker.isVisible()) marker.hide();
      return;
    }
    mapDistance = R;  // on the rim
    // Getting here means R < d <= Rmax, so the divisor is above 0. With R 10 and Rmax 30, d 20
    // gives 0.5, while d 28 gives 0.1 and is raised to a minimalOpacity of 0.3.
    if (useOpacity) opacity = std::max(1 - (d - R) / (Rmax - R), minimalOpacity);
  }

  if (!marker.isVisible()) marker.show();
  const Vector2 direction = Vector2{at.x - from.x, at.z - from.z}.Normalized();
  const float ratio = R > 0 ? mapDistance / R : 0;
  // Half the marker's size is taken off the radius so that a marker on the rim stays inside the
  // circle. With radius 50, size 6, R 10 and d 5 the offset is 0.5 x 47 = 23.5.
  marker.setLocalPos(direction * (ratio * (innerMapRadius - marker.markerSize / 2)));
  marker.setOpacity(opacity);
}

float MapCanvasController::distanceToPlayer(Vector3 other) const {
  const GameObject* player = playerTransform.get();
  return player ? DistanceXZ(player->transform().position(), other) : 0;
}

}  // namespace mf

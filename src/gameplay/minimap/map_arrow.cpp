/*
 * Turns the minimap's arrow by setting the rotation of its own object, cached on first use.
 */
#include "gameplay/minimap/map_arrow.h"

#include "platform/engine/game_object.h"

namespace mf {

GameObject* MapArrow::ArrowRect() {
  if (!_arrowRect) _arrowRect = &gameObject();
  return _arrowRect.get();
}

void MapArrow::rotate(float degrees) { ArrowRect()->rectRotation = degrees; }

}  // namespace mf

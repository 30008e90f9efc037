/*
 * Hands out the rectangle of its own object, cached on first use.
 */
#include "gameplay/minimap/marker_group.h"

#include "platform/engine/game_object.h"

namespace mf {

GameObject* MarkerGroup::MarkerGroupRect() {
  if (!_rectTransform) _rectTransform = &gameObject();
  return _rectTransform.get();
}

}  // namespace mf

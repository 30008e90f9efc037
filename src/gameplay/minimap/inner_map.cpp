#include "gameplay/minimap/inner_map.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace mf {

GameObject* InnerMap::InnerMapRect() {
  if (!_innerMapRect) _innerMapRect = &gameObject();
  return _innerMapRect.get();
}

float InnerMap::getMapRadius() {
  const GameObject* r = InnerMapRect();
  // The lower-left corner from the pivot: the pivot's fraction of the width to the left,
  // the rest of the height below it (y grows downwards on the canvas).
  const float x = r->pivot.x * r->rect.width;
  const float y = (1.0f - r->pivot.y) * r->rect.height;
  return std::min(std::fabs(x), std::fabs(y));
}

}  // namespace mf

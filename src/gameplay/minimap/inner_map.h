#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;

// The circular inner area of the minimap (a child of the minimap panel); gives the radius
// markers are placed within.
class InnerMap : public Component {
 public:
  // The inner map's own rectangle (its object), fetched on first use.
  GameObject* InnerMapRect();
  // The smaller of |x| and |y| of the rectangle's lower-left corner measured from its pivot:
  // for a centred pivot, half its smaller side. In the rectangle's own units (before any
  // parent's scale).
  float getMapRadius();

 private:
  Ref<GameObject> _innerMapRect;
};

}  // namespace mf

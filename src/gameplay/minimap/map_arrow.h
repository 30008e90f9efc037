#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;

// The arrow of the player's animal in the minimap's centre (a child of the panel). Drawn
// pointing up (north, +z) when unturned.
class MapArrow : public Component {
 public:
  // The arrow's own rectangle (its object), fetched on first use.
  GameObject* ArrowRect();
  // Sets the arrow's rotation: `degrees` about the screen axis, counter-clockwise positive
  // (as every UI rotation); 0 is unturned.
  void rotate(float degrees);

 private:
  Ref<GameObject> _arrowRect;
};

}  // namespace mf

#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;

// On the player's animal: carries its effect object, which the mission controller shows
// when the animal is spawned. No behaviour of its own.
class PLayerHandler : public Component {
 public:
  Ref<GameObject> Effect;
};

}  // namespace mf

#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;
class Text;

// The parts of a map button the map screen fills in.
class MapBtnController : public Component {
 public:
  Ref<Text> Name;             // the map's name
  Ref<GameObject> lockImage;  // shown while the map is locked
};

}  // namespace mf

#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;
class Text;

// The parts of a mission-group button the map screen fills in.
class MissionGroupController : public Component {
 public:
  Ref<Text> txtName;              // the group's name
  Ref<GameObject> selectedImage;  // shown on the current group's button only
};

}  // namespace mf

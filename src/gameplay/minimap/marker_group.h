#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;

// The parent of every marker image (a child of the inner map). Its rectangle covers the
// inner map, so a marker at local position (0, 0) sits in the map's centre.
class MarkerGroup : public Component {
 public:
  // The group's own rectangle (its object), fetched on first use.
  GameObject* MarkerGroupRect();

 private:
  Ref<GameObject> _rectTransform;
};

}  // namespace mf

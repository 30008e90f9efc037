#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class MeshRenderer;

// Flowing water: scrolls the texture of the surface it sits on along its length.
class River : public Component {
 public:
  float scrollSpeed = 0.1f;  // setting: texture widths per second of game time

  // Takes the surface's renderer.
  void Start() override;
  // The texture offset = (0, elapsed game time x scrollSpeed).
  void Update() override;

 private:
  Ref<MeshRenderer> renderer_;
};

}  // namespace mf

#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace mf {

// What a surface is drawn with: a texture and where on it drawing starts.
struct Material {
  std::string mainTexture;
  // Shifts the texture across the surface, in texture widths; scrolling it animates water.
  Vector2 mainTextureOffset{};
};

// Draws its object's surface with a material. There is no renderer in this build: the
// state is kept so game code, the tests and the hosts can read what would be drawn.
class MeshRenderer : public Component {
 public:
  Material material;
};

}  // namespace mf

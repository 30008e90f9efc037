#pragma once

#include <algorithm>
#include <limits>

#include "platform/engine/math_types.h"

namespace mf {

// Where the ground of a map ends, on the x/z plane: the animals that walk on it (the
// player's AnimalController, the hunted AiAgents) stay inside. Unbounded by default.
struct GroundBounds {
  static constexpr float kNoEnd = std::numeric_limits<float>::infinity();
  float minX = -kNoEnd, minZ = -kNoEnd, maxX = kNoEnd, maxZ = kNoEnd;

  // `p` moved onto the ground where it lies off it (height kept).
  Vector3 Clamp(Vector3 p) const { return {std::clamp(p.x, minX, maxX), p.y, std::clamp(p.z, minZ, maxZ)}; }
};

}  // namespace mf

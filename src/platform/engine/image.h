#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace mf {

// An image: a picture id, a tint, a fill amount (0..1, radial and bar fills) and whether it
// catches touches.
class Image : public Component {
 public:
  std::string picture;
  Color color{};
  float fillAmount = 1;
  bool raycastTarget = true;
};

}  // namespace mf

#pragma once

#include <string>

#include "platform/engine/component.h"

namespace mf {

// A text label.
class Text : public Component {
 public:
  std::string text;
  void SetText(std::string t) { text = std::move(t); }
};

}  // namespace mf

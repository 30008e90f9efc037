#pragma once

#include <string>

#include "platform/engine/component.h"

namespace mf {

// A text label.
class Text : public Component {
 public:
  std::string text;
  // A shorter form of the text for a surface too narrow to show it whole (a small
  // terminal): "Privacy" for "Privacy policy". Empty: the text has none.
  std::string shortText;
  void SetText(std::string t) { text = std::move(t); }
};

}  // namespace mf

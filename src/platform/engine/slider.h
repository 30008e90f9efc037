#pragma once

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui_raycast.h"

namespace mf {

// A slider over [minValue, maxValue]. SetValue clamps into the range and fires
// onValueChanged when the value changes; SetValueWithoutNotify only stores it.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  Event<float> onValueChanged;

  // Whether a player can move it: the same rule as Button::CanClick (interactable, enabled,
  // active, and not covered).
  bool CanDrag() const {
    return interactable && enabled() && gameObject().activeInHierarchy() && !IsCovered(gameObject());
  }

  float value() const { return value_; }
  void SetValue(float v) {
    v = std::clamp(v, minValue, std::max(minValue, maxValue));
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
  }
  void SetValueWithoutNotify(float v) { value_ = std::clamp(v, minValue, std::max(minValue, maxValue)); }
  // Normalised position 0..1, for renderers.
  float normalized() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

 private:
  float value_ = 0;
};

}  // namespace mf

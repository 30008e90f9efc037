#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui_raycast.h"

namespace mf {

// A clickable control. Click() fires onClick only when CanClick(); it returns whether the
// click went through.
class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;

  // The one rule for whether a player can press it, asked by the console, the front-ends
  // and the tests alike: the button interactable, the component enabled, its object active
  // in the hierarchy, and not covered by a window, panel or image that catches touches
  // above it (a touch at its centre reaches it; see UiRaycast).
  bool CanClick() const {
    return interactable && enabled() && gameObject().activeInHierarchy() && !IsCovered(gameObject());
  }

  bool Click() {
    if (!CanClick()) return false;
    onClick.Invoke();
    return true;
  }
};

}  // namespace mf

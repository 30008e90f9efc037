#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"

namespace mf {

// A clickable control. Click() fires onClick only when CanClick(); it returns whether the
// click went through.
class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;

  // The one rule for whether a player can press it, asked by the console, the terminal and
  // the tests alike: its object active in the hierarchy, the component enabled, the button
  // interactable.
  bool CanClick() const { return interactable && enabled() && gameObject().activeInHierarchy(); }

  bool Click() {
    if (!CanClick()) return false;
    onClick.Invoke();
    return true;
  }
};

}  // namespace mf

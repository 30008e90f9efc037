#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"

namespace mf {

// A clickable control. Click() fires onClick only while the button is interactable and its
// object active; it returns whether the click went through.
class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;

  bool Click() {
    if (!interactable || !gameObject().activeInHierarchy()) return false;
    onClick.Invoke();
    return true;
  }
};

}  // namespace mf

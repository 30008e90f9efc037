#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class Button;

// The exit prompt. While it lives MainMenu::isExit is set, so the back key opens only one.
class ExitManager : public Component {
 public:
  Ref<Button> btnYes, btnNo;

  // Sets MainMenu::isExit; yes quits the application, no runs OnNoClick().
  void Awake() override;
  // Deactivation disposes of the prompt.
  void OnDisable() override;

  // Hides the medium rectangle, plays the `other` sound, then Dispose().
  void OnNoClick();
  // Clears MainMenu::isExit and destroys the prompt.
  void Dispose();
};

}  // namespace mf

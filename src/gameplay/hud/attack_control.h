#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace mf {

class AnimalController;
class Button;
class Image;

// The touch controls' attack control, usable exactly when the player's animal can swing
// again. After every swing (a tap on it, the Space key, anything that swings) the control is
// not interactable and its image fills over the animal's own swing interval
// (AnimalController::attackInterval, which the attack-speed upgrade shortens); on the first
// frame the animal is ready (AnimalController::ready()) the control is interactable again
// with a full image. So a tap the control takes always swings, and a player who taps as soon
// as it fills never loses a swing. Without an animal in play the control stays as it is.
class AttackControl : public Component {
 public:
  // On the control's own object, set in the layout.
  Ref<Button> button;
  Ref<Image> image;

  // Connects to the swings of the animal in play (once it is spawned) and shows its state.
  void Update() override;

 private:
  AnimalController* Player() const;
  void Follow(AnimalController& player);
  void Show(const AnimalController& player);

  double swungAt_ = 0;  // the game time of the last swing seen
  ScopedConnection<AnimalController> swingListener_;
  Ref<AnimalController> followed_;
};

}  // namespace mf

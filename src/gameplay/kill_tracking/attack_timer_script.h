#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace mf {

// A cool-down for an on-screen control that also carries a Button and an Image: while it
// runs, the button is not usable and the image fills up over totalTime seconds.
class AttackTImerScript : public Component {
 public:
  bool Starter = false;         // the cool-down is running
  std::int32_t totalTime = 0;   // setting: length of the cool-down, seconds
  float timer = 0;              // seconds spent in the current cool-down (scaled time)
  float value = 0;              // timer / totalTime

  // Starts the cool-down: the button stops being interactable, the image empties and stops
  // catching touches ("iss it call" at error level). Calling it again while it runs does
  // not reset the timer.
  void StartTime();
  // While running ("iss it call one11 Starter"), the timer grows and the image fills with
  // it; once the timer reaches totalTime ("iss it call one11 end "), the cool-down ends:
  // timer 0, the button usable again and the image full and catching touches.
  void Update() override;
};

}  // namespace mf

/*
 * Runs a cool-down on a control: StartTime blocks the button and empties the image, and Update
 * advances the timer until it can restore both.
 */
#include "gameplay/kill_tracking/attack_timer_script.h"

#include <algorithm>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"

namespace mf {

void AttackTImerScript::StartTime() {
  if (auto* button = GetComponent<Button>()) button->interactable = false;
  if (auto* image = GetComponent<Image>()) {
    image->fillAmount = 0;
    image->raycastTarget = false;
  }
  engine().log().Error("iss it call");
  Starter = true;
}

void AttackTImerScript::Update() {
  Image* image = GetComponent<Image>();
  if (Starter) {
    engine().log().Error("iss it call one11 Starter");
    timer += engine().time().deltaTime();
    // A zero-length cool-down is over at once (and never divides by zero).
    value = totalTime > 0 ? timer / static_cast<float>(totalTime) : 1.0f;
    // With totalTime 4 and timer 1 the fill is 0.25; a last frame reaching 4.1 gives 1.025, which
    // is cut to 1.
    if (image) image->fillAmount = std::clamp(value, 0.0f, 1.0f);
  }
  if (timer >= static_cast<float>(totalTime)) {
    engine().log().Error("iss it call one11 end ");
    Starter = false;
    // StartTime leaves the timer alone, so it has to be back at 0 here for the next cool-down.
    timer = 0;
    if (image) {
      image->raycastTarget = true;
      image->fillAmount = 1;
    }
    if (auto* button = GetComponent<Button>()) button->interactable = true;
  }
}

}  // namespace mf

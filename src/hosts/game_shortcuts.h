#pragma once

#include <string>

#include "platform/engine/automation.h"

namespace mf {

// The shortcuts a front-end gives the player on top of the game's own key names, written
// once for every front-end. Each goes through the automation layer, so it obeys the rule
// for a usable control as a click would.

// True while a hunt is under way: the HUD's pause control is on screen and usable (no
// window covers it).
bool HuntUnderWay(const Automation& automation);

// Pauses the hunt through the HUD's pause control, or, with the pause window up, resumes it
// through the window's Resume. Fails (and does nothing) when neither is usable.
Status TogglePause(Automation& automation);

// The back key: clicks the Close, No, Resume or Back control of the window on top, and
// when there is none presses the game's own "Escape" for the next frame. Returns the name
// of the control clicked, or "Escape".
std::string PressBack(Automation& automation);

}  // namespace mf

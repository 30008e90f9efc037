/*
 * Turns pause and back requests into button clicks found by name or caption, reading the scene
 * afresh on each call and keeping no state of its own.
 */
#include "hosts/game_shortcuts.h"

#include <string_view>

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"

namespace mf {

namespace {
// The captions of the controls that close a window or step back from it.
constexpr std::string_view kCloseLabels[] = {"Close", "No", "Resume", "Back"};
}  // namespace

bool HuntUnderWay(const Automation& automation) {
  const auto pause = automation.FindOne("btnPause");
  if (!pause) return false;
  const auto* button = (*pause)->GetComponent<Button>();
  return button && button->CanClick();
}

Status TogglePause(Automation& automation) {
  if (HuntUnderWay(automation)) return automation.Click("btnPause");
  return automation.Click("winPause/btnResume");
}

std::string PressBack(Automation& automation) {
  if (const auto close = automation.TopButtonLabelled(kCloseLabels)) {
    GameObject* control = *close;
    if (control->GetComponent<Button>()->Click()) return control->name();
  }
  // Reached when no such control is on top or its click was refused, so Escape is not pressed on
  // top of a click that worked.
  automation.PressKey("Escape");
  return "Escape";
}

}  // namespace mf

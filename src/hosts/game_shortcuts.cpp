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
  // The pause and result windows hold the hunt whether or not they cover the control.
  for (const char* window : {"winPause", "winLevelUp", "winLevelFailed"}) {
    if (!automation.FindAll(window).empty()) return false;
  }
  const auto pause = automation.FindOne("btnPause");
  if (!pause) return false;
  const auto* button = (*pause)->GetComponent<Button>();
  return button && button->CanClick();
}

Status TogglePause(Automation& automation) {
  // The window first: the HUD's control may still be usable under it.
  if (automation.FindOne("winPause/btnResume")) return automation.Click("winPause/btnResume");
  return automation.Click("btnPause");
}

std::string PressBack(Automation& automation) {
  if (const auto close = automation.TopButtonLabelled(kCloseLabels)) {
    GameObject* control = *close;
    if (control->GetComponent<Button>()->Click()) return control->name();
  }
  automation.PressKey("Escape");
  return "Escape";
}

}  // namespace mf

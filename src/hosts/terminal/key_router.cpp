#include "hosts/terminal/key_router.h"

#include <cctype>
#include <string>

#include "platform/engine/engine.h"

namespace mf::terminal {

KeyAction KeyRouter::Handle(const KeyPress& key, double now) {
  Input& input = engine_.input();
  switch (key.key) {
    case Key::Tab:
    case Key::Down:
      focus_.Next();
      return KeyAction::None;
    case Key::BackTab:
    case Key::Up:
      focus_.Previous();
      return KeyAction::None;
    case Key::Left:
    case Key::Right: {
      const bool right = key.key == Key::Right;
      if (focus_.StepSlider(right ? 1 : -1)) return KeyAction::None;
      if (right) {
        focus_.Next();
      } else {
        focus_.Previous();
      }
      return KeyAction::None;
    }
    case Key::Enter:
      if (!focus_.focused()) {
        focus_.FocusTopWindow();
      } else {
        focus_.Activate();
      }
      return KeyAction::None;
    case Key::Escape:
      focus_.Clear();
      input.PressForOneFrame("Escape");
      return KeyAction::None;
    case Key::Interrupt:
      engine_.Quit();
      return KeyAction::Quit;
    case Key::PageUp:
      return KeyAction::ScrollBack;
    case Key::PageDown:
      return KeyAction::ScrollForward;
    case Key::Char:
      break;
    default:
      return KeyAction::None;
  }
  const char ch = key.ch;
  if (ch == ' ') {
    if (focus_.focused()) {
      focus_.Activate();
    } else {
      input.PressForOneFrame("Space");
    }
    return KeyAction::None;
  }
  if (ch == 'q' || ch == 'Q') {
    engine_.Quit();
    return KeyAction::Quit;
  }
  if (ch == ':') return KeyAction::OpenPrompt;
  if (ch == '?') return KeyAction::ToggleHelp;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper == 'W' || upper == 'A' || upper == 'S' || upper == 'D') {
    const std::string name(1, upper);
    if (held_) {
      held_->Press(name, now);
    } else {
      input.PressForOneFrame(name);
    }
  }
  return KeyAction::None;
}

}  // namespace mf::terminal

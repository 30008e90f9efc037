/*
 * Carries out the command that a key press stands for. Handle looks the command up in the
 * bindings, then moves or activates the focus, sends the engine a game key, or returns an action
 * for the host to do. The game's key names are fixed here, so rebinding a terminal key changes
 * which command is found but not what the game receives.
 */
#include "hosts/terminal/key_router.h"

#include "hosts/game_shortcuts.h"
#include "platform/engine/engine.h"

namespace mf::terminal {

// bindings_ may point at this object's own defaults_, so a plain copy would point into the object
// it was copied from; the header deletes copying.
KeyRouter::KeyRouter(Engine& engine, FocusRing& focus, HeldKeys* held, const KeyBindings* bindings)
    : engine_(engine), automation_(engine), focus_(focus), held_(held), bindings_(bindings ? bindings : &defaults_) {}

// A diagonal passes two names, a straight move passes nullptr as the second. Without HeldKeys each
// press lasts one frame, so movement then depends on the terminal's repeats.
void KeyRouter::Move(const char* first, const char* second, double now) {
  for (const char* name : {first, second}) {
    if (!name) continue;
    if (held_) {
      held_->Press(name, now);
    } else {
      engine_.input().PressForOneFrame(name);
    }
  }
}

void KeyRouter::GameKey(const char* name) { engine_.input().PressForOneFrame(name); }

KeyAction KeyRouter::Handle(const KeyPress& key, double now) {
  // Tested before the bindings are asked, so no keys file can take Ctrl-C away.
  if (key.key == Key::Interrupt) {
    engine_.Quit();
    return KeyAction::Quit;
  }
  // An attack or a skill must not stop the run: the terminal stops repeating the move key.
  auto keepRunning = [&] {
    if (held_) held_->Extend(now);
  };
  switch (bindings_->CommandOf(key)) {
    case KeyCommand::NextControl:
      focus_.Next();
      break;
    case KeyCommand::PreviousControl:
      focus_.Previous();
      break;
    case KeyCommand::StepLeft:
      if (!focus_.StepSlider(-1)) focus_.Previous();
      break;
    case KeyCommand::StepRight:
      if (!focus_.StepSlider(1)) focus_.Next();
      break;
    case KeyCommand::Click:
      if (!focus_.focused()) {
        focus_.FocusTopWindow();
      } else {
        focus_.Activate();
      }
      break;
    case KeyCommand::Attack:
      // During a hunt a control that still has focus must not swallow the attack, so Space goes to
      // the game; with nothing focused it does so anywhere.
      if (focus_.focused() && !HuntUnderWay(automation_)) {
        focus_.Activate();
      } else {
        keepRunning();
        GameKey("Space");
      }
      break;
    case KeyCommand::Back:
      focus_.Clear();
      PressBack(automation_);
      break;
    case KeyCommand::Pause:
      (void)TogglePause(automation_);  // outside a hunt there is nothing to pause
      break;
    case KeyCommand::MoveNorth: Move("W", nullptr, now); break;
    case KeyCommand::MoveSouth: Move("S", nullptr, now); break;
    case KeyCommand::MoveWest: Move("A", nullptr, now); break;
    case KeyCommand::MoveEast: Move("D", nullptr, now); break;
    case KeyCommand::MoveNorthWest: Move("W", "A", now); break;
    case KeyCommand::MoveNorthEast: Move("W", "D", now); break;
    case KeyCommand::MoveSouthWest: Move("S", "A", now); break;
    case KeyCommand::MoveSouthEast: Move("S", "D", now); break;
    case KeyCommand::Skill1: keepRunning(); GameKey("1"); break;
    case KeyCommand::Skill2: keepRunning(); GameKey("2"); break;
    case KeyCommand::Skill3: keepRunning(); GameKey("3"); break;
    case KeyCommand::Skill4: keepRunning(); GameKey("4"); break;
    case KeyCommand::Quit:
      engine_.Quit();
      return KeyAction::Quit;
    case KeyCommand::CommandLine:
      return KeyAction::OpenPrompt;
    case KeyCommand::Help:
      return KeyAction::ToggleHelp;
    case KeyCommand::None:
      break;
  }
  return KeyAction::None;
}

}  // namespace mf::terminal

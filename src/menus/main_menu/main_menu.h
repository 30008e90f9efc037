#pragma once

#include <string>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class GameObject;
class ScreenManager;

// Whether an exit prompt is open, shared by every main menu. It remembers the prompt that
// set it, so it reads false again once that prompt is gone (also with its engine).
class ExitFlag {
 public:
  void Set(Component* prompt) { prompt_ = prompt; }
  void Clear() { prompt_.reset(); }
  explicit operator bool() const { return static_cast<bool>(prompt_); }

 private:
  Ref<Component> prompt_;
};

// The main menu screen: Play, settings, the exit prompt (also on the back key), the privacy
// panel and the links to the studio's other games.
class MainMenu : public Singleton<MainMenu> {
 public:
  static constexpr const char* kTypeName = "MainMenu";

  std::string winExit;            // the exit prompt's template
  Ref<GameObject> Privacypolicy;  // the privacy panel inside the menu
  std::string winSettings;        // the settings window's template
  Ref<Button> btnSettings;
  Ref<ScreenManager> screenMngr;
  // Store pages of other games opened by Rat() and promo1(); settings of the template.
  std::string ratLink, promo1Link;

  // True while an exit prompt is open.
  static inline ExitFlag isExit;

  // Registers, finds the ScreenManager and wires btnSettings to OnSettingsClick().
  void Awake() override;
  // The current screen becomes Menu.
  void OnEnable() override;
  // Opens the exit prompt while the back key (Escape) is held and none is open.
  void Update() override;
  // Leaving the menu by deactivation disposes of it.
  void OnDisable() override;

  // Interstitial, the animal selection screen (with the top panel), a log line
  // " is BGvolium  in Second <BgVolume>", the `play` sound, then Dispose().
  void Play();
  // Medium rectangle, the settings window, the `other` sound, the top panel (if any)
  // disposed, `cam` on, then Dispose().
  void OnSettingsClick();
  // Secondary interstitial, medium rectangle, the exit prompt, the `other` sound.
  void OnExitClick();
  // Hides the privacy panel and stores 1 under "Privacy_".
  void AcceptPrivacy();
  // Quits the application.
  void Decline();
  // Open the two other games' store pages.
  void Rat();
  void promo1();
  // Destroys the menu's animal model, then this screen.
  void Dispose();
};

}  // namespace mf

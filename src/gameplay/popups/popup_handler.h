#pragma once

#include <cstdint>
#include <string>

#include "gameplay/popups/window_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class Text;

// The component of the pause, success and failure windows. Each window is created from its
// template by its owner (the HUD for the pause window, the mission controller for the result
// windows), which then writes the visit's four figures into it. While a pause or failure
// window is up the game runs at a thousandth of its speed; every control that leaves a
// window sets the time scale back to 1.
//
// Buttons are optional: a template carries only the ones its window needs, and absent ones
// are skipped when wiring and when showing or hiding.
class PopupHandler : public Component {
 public:
  // The time scale of a pause or failure window: not 0, the world and the countdown go on
  // at a thousandth of normal speed.
  static constexpr float kPausedTimeScale = 0.001f;
  // Build indices of the menu and gameplay scenes.
  static constexpr int kMenuSceneIndex = 1;
  static constexpr int kGamePlaySceneIndex = 2;

  // --- Settings of the window template ---------------------------------------------------
  WindowType windowType = WindowType::Pause;
  Ref<Button> btnRetart;  // Restart
  Ref<Button> btnHome;    // Home
  Ref<Button> btnNext;    // Next
  Ref<Button> btnResume;  // Resume
  Ref<Button> btnSkip;    // Skip (no template carries it; wired to nothing if one does)
  Ref<Button> btnDouble;  // Double (the success window)
  Ref<Text> txtKills;     // kills of the visit
  Ref<Text> txtReward;    // experience of the visit
  Ref<Text> txtGold;      // coins of the visit
  Ref<Text> txtDiamond;   // diamonds of the visit
  Ref<Text> txtAdvice;    // the failure window: what would have helped (empty otherwise)

  // Creation: wires the present buttons (Restart, Home, Next, Resume, Double; Skip to an
  // action that does nothing); in a survival group hides Skip and shows Home, otherwise
  // shows Skip and leaves Home as authored; a Pause or LevelFail window sets the time scale
  // to 0.001 (a LevelUp window leaves it at 1).
  void Awake() override;

  // Writes the four figures as the window shows them: coins, diamonds (a text: the failure
  // window of a survival game shows "0"), kills and experience, integers in decimal.
  void SetFigures(std::int32_t gold, const std::string& diamonds, std::int32_t kills,
                  std::int32_t reward);

  // --- Controls ----------------------------------------------------------------------------
  // Hides the medium rectangle, time scale 1, closes the window.
  void OnResumeClick();
  // Time scale 1, reloads the active scene by its name (a new visit of the navigator's
  // active mission), closes the window. Left through the pause window of a survival game,
  // the earnings so far are paid first, as Home pays them.
  void OnRestartClick();
  // Time scale 1, loads the menu scene (build index 1), hides the rectangle and the banner
  // and clears the ad manager's AlreadyDisplay, sets the navigator's isGamePlay (the menu
  // opens on the animal selection screen). Left through the pause window of a survival
  // game, the earnings so far are paid (GamePlay::LevelSystem()); the failure window of a
  // survival game pays nothing more, its path has paid already. Closes the window.
  void OnHomeClick();
  // Time scale 1; after "Level 20" of "Trophy Hunt" or "Level 10" of "Contract Series"
  // (the mission and group names recorded when the visit began, exact and case-sensitive)
  // loads the menu scene, otherwise the gameplay scene again (the navigator's active
  // mission, already advanced by the win); sets the navigator's isGamePlay; closes the
  // window.
  void OnNextClick();
  // Does nothing.
  void OnSkipClick();
  // Asks the ad manager for a rewarded ad (AdsAdmob::ShowRewardedAd()) and pays the visit's
  // reward a second time (GamePlay::doubreard(), which also shows the doubled figures),
  // then hides the Double button. It pays once per window: a second press pays nothing.
  void OnDoubleClick();

  // Destroys this window's object (at the end of the frame); from then on its controls do
  // nothing.
  void Dispose();
  // Time scale = `val`.
  void SetTimScal(float val);
  // Time scale = 0.001.
  void OnPause();
  void OnMissionFailed();
  // Nothing.
  void OnMissionSuccess();

 private:
  // Through the pause window of a survival game still under way: pays its earnings so far.
  void PaySurvivalLeftFromPause();

  bool doublePaid_ = false;
  bool closing_ = false;  // Dispose() has run: the window goes at the end of the frame
};

}  // namespace mf

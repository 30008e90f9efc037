#include "gameplay/popups/popup_handler.h"

#include <string>

#include "ads/ad_manager.h"
#include "data/catalogue.h"
#include "data/navigator.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/text.h"

namespace mf {

namespace {

constexpr float kNormalTimeScale = 1.0f;

// The wins after which Next goes back to the menu instead of on to the next mission.
bool LastOfItsSeries(const std::string& mission, const std::string& group) {
  return (mission == "Level 20" && group == "Trophy Hunt") ||
         (mission == "Level 10" && group == "Contract Series");
}

void SetShown(const Ref<Button>& button, bool shown) {
  if (Button* b = button.get()) b->gameObject().SetActive(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->SetText(text);
}

}  // namespace

void PopupHandler::Awake() {
  const auto wire = [](const Ref<Button>& button, auto handler) {
    if (Button* b = button.get()) b->onClick.Add(handler);
  };
  wire(btnRetart, [this] { OnRestartClick(); });
  wire(btnHome, [this] { OnHomeClick(); });
  wire(btnNext, [this] { OnNextClick(); });
  wire(btnResume, [this] { OnResumeClick(); });
  wire(btnSkip, [this] { OnSkipClick(); });
  wire(btnDouble, [this] { OnDoubleClick(); });

  EventHandlerMaps* navigator = engine().FindObjectOfType<EventHandlerMaps>();
  const MissionGroups* group = navigator ? navigator->ActiveMissionGroup() : nullptr;
  if (group && group->modeType == Mode::Survival) {
    SetShown(btnSkip, false);
    SetShown(btnHome, true);
  } else {
    SetShown(btnSkip, true);
  }

  if (windowType == WindowType::Pause || windowType == WindowType::LevelFail) {
    SetTimScal(kPausedTimeScale);
  }
}

void PopupHandler::SetFigures(std::int32_t gold, const std::string& diamonds, std::int32_t kills,
                              std::int32_t reward) {
  SetText(txtGold, std::to_string(gold));
  SetText(txtDiamond, diamonds);
  SetText(txtKills, std::to_string(kills));
  SetText(txtReward, std::to_string(reward));
}

void PopupHandler::OnResumeClick() {
  if (closing_) return;
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) ads->HideRectangle();
  SetTimScal(kNormalTimeScale);
  Dispose();
}

void PopupHandler::OnRestartClick() {
  if (closing_) return;
  SetTimScal(kNormalTimeScale);
  engine().scenes().ReloadScene();
  // Starting the hunt afresh does not take back what this one earned.
  PaySurvivalLeftFromPause();
  Dispose();
}

void PopupHandler::OnHomeClick() {
  if (closing_) return;
  SetTimScal(kNormalTimeScale);
  engine().scenes().LoadScene(kMenuSceneIndex);
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) {
    ads->HideRectangle();
    ads->HideBanner();
    // The next stay in gameplay asks for the banner again.
    ads->AlreadyDisplay = false;
  }
  EventHandlerMaps* navigator = engine().FindObjectOfType<EventHandlerMaps>();
  if (navigator) navigator->isGamePlay = true;
  PaySurvivalLeftFromPause();
  Dispose();
}

void PopupHandler::PaySurvivalLeftFromPause() {
  // A survival game left through the pause window pays what it earned so far. The failure
  // window's path has paid already, and a visit that ended while this pause window was up
  // was paid by that ending: paying here again would pay twice.
  if (windowType != WindowType::Pause) return;
  EventHandlerMaps* navigator = engine().FindObjectOfType<EventHandlerMaps>();
  const MissionGroups* group = navigator ? navigator->ActiveMissionGroup() : nullptr;
  if (!group || group->modeType != Mode::Survival) return;
  GamePlay* gamePlay = engine().FindObjectOfType<GamePlay>();
  if (gamePlay && !gamePlay->visitEnded()) gamePlay->LevelSystem();
}

void PopupHandler::OnNextClick() {
  if (closing_) return;
  SetTimScal(kNormalTimeScale);
  GamePlay* gamePlay = engine().FindObjectOfType<GamePlay>();
  const bool toMenu =
      gamePlay && LastOfItsSeries(gamePlay->lastLevelWePlayed, gamePlay->lastMissionGroupWePlayed);
  engine().scenes().LoadScene(toMenu ? kMenuSceneIndex : kGamePlaySceneIndex);
  if (EventHandlerMaps* navigator = engine().FindObjectOfType<EventHandlerMaps>()) {
    navigator->isGamePlay = true;
  }
  Dispose();
}

void PopupHandler::OnSkipClick() {}

void PopupHandler::OnDoubleClick() {
  if (doublePaid_ || closing_) return;
  doublePaid_ = true;
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) ads->ShowRewardedAd();
  if (GamePlay* gamePlay = engine().FindObjectOfType<GamePlay>()) gamePlay->doubreard();
  SetShown(btnDouble, false);
}

void PopupHandler::Dispose() {
  // The window goes at the end of the frame; until then a second press of any of its
  // controls (two taps in one frame) must not pay, or load a scene, again.
  closing_ = true;
  engine().Destroy(&gameObject());
}

void PopupHandler::SetTimScal(float val) { engine().time().SetTimeScale(val); }

void PopupHandler::OnPause() { SetTimScal(kPausedTimeScale); }

void PopupHandler::OnMissionFailed() { SetTimScal(kPausedTimeScale); }

void PopupHandler::OnMissionSuccess() {}

}  // namespace mf

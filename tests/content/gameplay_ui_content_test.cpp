#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "content/gameplay_ui_content.h"
#include "content/scenes.h"
#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "data/navigator.h"
#include "gameplay/hud/game_play_ui_handler.h"
#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/minimap/map_canvas_controller.h"
#include "gameplay/minimap/map_marker.h"
#include "gameplay/mission_controller/game_play.h"
#include "gameplay/popups/popup_handler.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/button.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

// The real gameplay scene, started straight into gameplay, with its HUD and window templates.
class GamePlayUiTest : public testing::EngineTest {
 protected:
  // Builds the scene; `beforeFirstFrame` may change the profile or the navigator before the
  // HUD reads them.
  void StartInGamePlay(const std::function<void()>& beforeFirstFrame = {}) {
    RegisterGame(engine());
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
    if (beforeFirstFrame) beforeFirstFrame();
    Step();
  }
  GameData& data() { return engine().Service<GameData>(); }
  GamePlay& gamePlay() { return *engine().FindObjectOfType<GamePlay>(); }
  GamePlayUIHandler& hud() { return *engine().FindObjectOfType<GamePlayUIHandler>(); }
  EventHandlerMaps& navigator() { return *engine().FindObjectOfType<EventHandlerMaps>(); }
  float timeScale() { return engine().time().timeScale(); }

  std::vector<GameObject*> Live(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* root : engine().Roots()) {
      if (root->name() == name && !root->destroyPending()) out.push_back(root);
    }
    return out;
  }
  PopupHandler& Window(const std::string& name) {
    auto live = Live(name);
    EXPECT_EQ(live.size(), 1u) << name;
    return *live.at(0)->GetComponent<PopupHandler>();
  }
  static void Click(const Ref<Button>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->Click()) << button->gameObject().name();
  }
  static std::string Read(const Ref<Text>& label) { return label ? label->text : "<none>"; }
  // Puts the navigator on group `group` of the first map (a survival group for 2).
  void ChooseGroup(int group) { navigator().ChangeMissionGroup(group); }
};

// Every widget with a rect lies on the canvas; labels are wide enough for their texts and
// buttons tall enough to read and hit.
void ExpectReadable(const GameObject& o) {
  if (!o.activeSelf()) return;
  const Rect r = o.CanvasRect();
  if (r.width > 0 && r.height > 0 && !o.GetComponent<MapCanvasController>()) {
    EXPECT_GE(r.x, -1e-3) << o.name();
    EXPECT_GE(r.y, -1e-3) << o.name();
    EXPECT_LE(r.x + r.width, 120 + 1e-3) << o.name();
    EXPECT_LE(r.y + r.height, 40 + 1e-3) << o.name();
  }
  if (const Text* t = o.GetComponent<Text>(); t && !o.GetComponent<Button>()) {
    EXPECT_GE(o.rect.width * o.rect.height, static_cast<float>(t->text.size())) << o.name();
  }
  if (o.GetComponent<Button>()) {
    EXPECT_GE(o.rect.height, 3) << o.name();
  }
  for (const auto& child : o.children()) ExpectReadable(*child);
}

TEST_F(GamePlayUiTest, TheWindowTemplatesCarryTheirButtonsAndFiguresAndAreCentred) {
  StartInGamePlay();
  const struct {
    const char* name;
    WindowType type;
    std::vector<Ref<Button> PopupHandler::*> buttons;
    std::vector<const char*> buttonNames;
  } cases[] = {
      {kPauseWindowTemplate, WindowType::Pause,
       {&PopupHandler::btnResume, &PopupHandler::btnRetart, &PopupHandler::btnHome},
       {"btnResume", "btnRetart", "btnHome"}},
      {kSuccessWindowTemplate, WindowType::LevelUp,
       {&PopupHandler::btnNext, &PopupHandler::btnRetart, &PopupHandler::btnHome, &PopupHandler::btnDouble},
       {"btnNext", "btnRetart", "btnHome", "btnDouble"}},
      {kFailureWindowTemplate, WindowType::LevelFail,
       {&PopupHandler::btnRetart, &PopupHandler::btnHome},
       {"btnRetart", "btnHome"}},
  };
  const std::vector<Ref<Button> PopupHandler::*> all = {
      &PopupHandler::btnRetart, &PopupHandler::btnHome,  &PopupHandler::btnNext,
      &PopupHandler::btnResume, &PopupHandler::btnSkip, &PopupHandler::btnDouble};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* window = engine().Instantiate(c.name);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->name(), c.name);
    const PopupHandler& popup = *window->GetComponent<PopupHandler>();
    EXPECT_EQ(popup.windowType, c.type);
    for (auto field : all) {
      const bool carried = std::find(c.buttons.begin(), c.buttons.end(), field) != c.buttons.end();
      EXPECT_EQ(static_cast<bool>(popup.*field), carried);
    }
    EXPECT_FALSE(popup.btnSkip);
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      EXPECT_EQ((popup.*c.buttons[i])->gameObject().name(), c.buttonNames[i]);
    }
    EXPECT_EQ(popup.txtGold->gameObject().name(), "txtGold");
    EXPECT_EQ(popup.txtDiamond->gameObject().name(), "txtDiamond");
    EXPECT_EQ(popup.txtKills->gameObject().name(), "txtKills");
    EXPECT_EQ(popup.txtReward->gameObject().name(), "txtReward");
    const Rect r = window->CanvasRect();
    EXPECT_FLOAT_EQ(r.x + r.width / 2, 60);
    EXPECT_FLOAT_EQ(r.y + r.height / 2, 20);
    ExpectReadable(*window);
    engine().Destroy(window);
  }
  ExpectReadable(hud().gameObject());
}

TEST_F(GamePlayUiTest, TheHudShowsTheWalletsTheProfileAndTheHealth) {
  StartInGamePlay();
  // The profile as an earlier visit left it; the next visit's HUD reads it.
  Player& p = data().playerData.player;
  p.playerLevel = 3;
  p.currentXP = 120;
  p.requiredXP = 920;
  engine().scenes().LoadScene(kGamePlayScene);
  Step(2);
  GamePlayUIHandler& h = hud();
  // The wallets on the HUD's own object are the visit's.
  EXPECT_EQ(h.coinManager.get(), h.GetComponent<CoinManager>());
  EXPECT_EQ(h.diamondManager.get(), h.GetComponent<DiamondManager>());
  EXPECT_EQ(gamePlay().coinManager.get(), h.coinManager.get());
  EXPECT_EQ(Read(h.txtCoins), "2000");
  EXPECT_EQ(Read(h.txtDiamonds), "0");

  const Characters& animal = data().charactersData.characters[0];
  EXPECT_EQ(h.imgPlayer->picture, animal.characterShownSprite);
  EXPECT_EQ(Read(h.txtPlayerName), animal.name);
  EXPECT_EQ(Read(h.txtPlayerLevel), "LEVEL 3");
  EXPECT_EQ(Read(h.txtnextLevel), "120/920");
  EXPECT_EQ(h.nextLevelSlider->maxValue, 920);
  EXPECT_EQ(h.nextLevelSlider->value(), 120);
  EXPECT_EQ(Read(h.txtHealth), "100/100");

  // A wallet write shows in the same frame.
  h.coinManager->SetCoin(1250);
  h.diamondManager->SetDiamond(7);
  EXPECT_EQ(Read(h.txtCoins), "1250");
  EXPECT_EQ(Read(h.txtDiamonds), "7");

  // The health bar takes the full health as its range.
  h.UpdateHealth(64, 100);
  EXPECT_EQ(h.healthSlider->value(), 64);
  EXPECT_EQ(Read(h.txtHealth), "64/100");
  h.UpdateHealth(70, 140);
  EXPECT_EQ(h.healthSlider->maxValue, 140);
  EXPECT_EQ(h.healthSlider->value(), 70);

  // Once the HUD is gone the wallets call nobody.
  Ref<CoinManager> wallet = h.coinManager;
  const std::size_t before = wallet->CoinChanged.ListenerCount();
  engine().scenes().LoadScene(kGamePlayScene);
  Step();
  EXPECT_FALSE(wallet);
  EXPECT_EQ(before, 1u);
}

TEST_F(GamePlayUiTest, PauseShowsTheVisitsFiguresAndSlowsTheGameUntilResumed) {
  StartInGamePlay();
  GamePlay& gp = gamePlay();
  Click(hud().btnPause);
  // Before play: nothing earned yet.
  EXPECT_EQ(Read(Window("winPause").txtGold), "0");
  EXPECT_FLOAT_EQ(timeScale(), PopupHandler::kPausedTimeScale);
  Click(Window("winPause").btnResume);
  Step();
  EXPECT_TRUE(Live("winPause").empty());
  EXPECT_FLOAT_EQ(timeScale(), 1);

  gp.CloseDailoge();
  Step();
  gp.DisplayTotalKills = 1;
  Click(hud().btnPause);
  PopupHandler& pause = Window("winPause");
  const Missions& mission = *gp.ActiveMission();
  EXPECT_EQ(Read(pause.txtGold), std::to_string(mission.rewardCoins));
  EXPECT_EQ(Read(pause.txtDiamond), std::to_string(mission.rewardDiamond));
  EXPECT_EQ(Read(pause.txtKills), "1");
  EXPECT_EQ(Read(pause.txtReward), std::to_string(mission.rewardXP));
  // The window covers the pause control, so a second press opens nothing; the world goes
  // on at a thousandth of its speed.
  EXPECT_FALSE(hud().btnPause->Click());
  EXPECT_EQ(Live("winPause").size(), 1u);
  const double before = engine().time().time();
  Run(1);
  EXPECT_NEAR(engine().time().time() - before, 0.001, 1e-6);
}

TEST_F(GamePlayUiTest, AnAdShownOverThePauseWindowLeavesTheGamePaused) {
  StartInGamePlay();
  SimulatedAds& sim = engine().Service<AdServices>().simulation();
  // No primary interstitial: the pause's request falls back to the secondary one.
  sim.settings.noFill.insert(SimulatedFormat::Interstitial);
  engine().Build([&] {
    AdsAdmob& ads = engine().CreateGameObject("AdsAdmob").AddComponent<AdsAdmob>();
    ads.InterstitialAd_ID = "unit/interstitial";
    ads.RectangleAd_ID = "unit/rectangle";
    ads._androidGameId = "game-android";
  });
  Run(6);  // the start-up: the secondary service is up with its interstitial loaded
  Click(hud().btnPause);
  Step();
  const auto screen = sim.OnScreen();
  ASSERT_NE(std::find(screen.begin(), screen.end(), "secondary-interstitial"), screen.end());
  ASSERT_TRUE(sim.CloseTop());
  Run(1);
  EXPECT_FLOAT_EQ(timeScale(), PopupHandler::kPausedTimeScale);
  const auto rectangleShown = [&] {
    const auto banners = sim.VisibleBanners();
    return std::find(banners.begin(), banners.end(), SimulatedFormat::Rectangle) != banners.end();
  };
  EXPECT_TRUE(rectangleShown());
  // Resume hides the medium rectangle the pause asked for.
  Click(Window(kPauseWindowTemplate).btnResume);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  Step();
  EXPECT_FALSE(rectangleShown());
}

TEST_F(GamePlayUiTest, ResultWindowsSetTheTimeScaleAndTheSurvivalWindowsShowHome) {
  const struct {
    const char* window;
    bool survival;
    float scale;
  } cases[] = {
      {kPauseWindowTemplate, false, 0.001f},   {kFailureWindowTemplate, false, 0.001f},
      {kSuccessWindowTemplate, false, 1.0f},   {kPauseWindowTemplate, true, 0.001f},
      {kFailureWindowTemplate, true, 0.001f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.survival ? " survival" : ""));
    Restart();
    StartInGamePlay([&] {
      if (c.survival) ChooseGroup(2);
    });
    ASSERT_EQ(gamePlay().IsSurvival(), c.survival);
    GameObject* window = engine().Instantiate(c.window);
    EXPECT_FLOAT_EQ(timeScale(), c.scale);
    // Home is shown even where the template hid it, in a survival game.
    PopupHandler& popup = *window->GetComponent<PopupHandler>();
    if (c.survival) {
      popup.btnHome->gameObject().SetActive(false);
      GameObject* again = engine().Instantiate(c.window);
      EXPECT_TRUE(again->GetComponent<PopupHandler>()->btnHome->gameObject().activeSelf());
    }
  }
}

TEST_F(GamePlayUiTest, RestartAndNextPlayTheNavigatorsMissionAndHomeOpensTheMenu) {
  const struct {
    const char* name;
    const char* window;
    Ref<Button> PopupHandler::*button;
    const char* scene;
    bool isGamePlay;
  } cases[] = {
      {"restart", kPauseWindowTemplate, &PopupHandler::btnRetart, kGamePlayScene, false},
      {"next", kSuccessWindowTemplate, &PopupHandler::btnNext, kGamePlayScene, true},
      {"home", kFailureWindowTemplate, &PopupHandler::btnHome, kMainMenuScene, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StartInGamePlay();
    navigator().NextMission();  // as a won mission leaves it
    Missions* next = navigator().ActiveMission();
    engine().Instantiate(c.window);
    Click(Window(c.window).*c.button);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    Step();
    EXPECT_EQ(engine().scenes().activeScene().name, c.scene);
    EXPECT_EQ(navigator().isGamePlay, c.isGamePlay);
    if (std::string(c.scene) == kGamePlayScene) {
      Step();
      EXPECT_EQ(gamePlay().lastLevelWePlayed, next->name);
      EXPECT_TRUE(Live(c.window).empty());
    }
  }
}

TEST_F(GamePlayUiTest, NextAfterTheLastMissionOfASeriesGoesBackToTheMenu) {
  const struct {
    const char* mission;
    const char* group;
    const char* scene;
  } cases[] = {
      {"Level 10", "Contract Series", kMainMenuScene}, {"Level 20", "Trophy Hunt", kMainMenuScene},
      {"Level 3", "Contract Series", kGamePlayScene},  {"Level 10", "Trophy Hunt", kGamePlayScene},
      {"level 10", "Contract Series", kGamePlayScene},  // exact, case-sensitive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mission) + " of " + c.group);
    Restart();
    StartInGamePlay();
    gamePlay().lastLevelWePlayed = c.mission;
    gamePlay().lastMissionGroupWePlayed = c.group;
    engine().Instantiate(kSuccessWindowTemplate);
    Click(Window(kSuccessWindowTemplate).btnNext);
    Step();
    EXPECT_EQ(engine().scenes().activeScene().name, c.scene);
    EXPECT_TRUE(navigator().isGamePlay);
  }
}

TEST_F(GamePlayUiTest, LeavingASurvivalPausePaysTheEarningsAndItsFailureWindowNothingMore) {
  const struct {
    const char* window;
    Ref<Button> PopupHandler::*control;
    const char* scene;
    int coins, xp;
  } cases[] = {
      {kPauseWindowTemplate, &PopupHandler::btnHome, kMainMenuScene, 150, 120},
      // A hunt started afresh does not take back what the left one earned.
      {kPauseWindowTemplate, &PopupHandler::btnRetart, kGamePlayScene, 150, 120},
      {kFailureWindowTemplate, &PopupHandler::btnHome, kMainMenuScene, 0, 0},
      {kFailureWindowTemplate, &PopupHandler::btnRetart, kGamePlayScene, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " to " + c.scene);
    Restart();
    StartInGamePlay([&] { ChooseGroup(2); });
    GamePlay& gp = gamePlay();
    gp.CloseDailoge();
    for (int k = 0; k < 3; ++k) gp.Totalkills();
    gp.DisplayTotalKills = 3;
    const int coins = GlobalValue::TotalCoins();
    const int xp = data().playerData.player.currentXP;
    engine().Instantiate(c.window);
    Click(Window(c.window).*c.control);
    EXPECT_EQ(GlobalValue::TotalCoins(), coins + c.coins);
    EXPECT_EQ(data().playerData.player.currentXP, xp + c.xp);
    Step();
    EXPECT_EQ(engine().scenes().activeScene().name, c.scene);
  }
}

TEST_F(GamePlayUiTest, TwoPressesOnASurvivalPauseInOneFramePayOnce) {
  using Control = Ref<Button> PopupHandler::*;
  const struct {
    Control first, second;
    const char* scene;
  } cases[] = {
      {&PopupHandler::btnHome, &PopupHandler::btnHome, kMainMenuScene},
      {&PopupHandler::btnRetart, &PopupHandler::btnHome, kGamePlayScene},
      {&PopupHandler::btnHome, &PopupHandler::btnRetart, kMainMenuScene},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Restart();
    StartInGamePlay([&] { ChooseGroup(2); });
    GamePlay& gp = gamePlay();
    gp.CloseDailoge();
    for (int k = 0; k < 3; ++k) gp.Totalkills();
    const int coins = GlobalValue::TotalCoins();
    Click(hud().btnPause);
    PopupHandler& pause = Window(kPauseWindowTemplate);
    (pause.*c.first)->Click();
    (pause.*c.second)->Click();  // the window is still there until the frame ends
    EXPECT_EQ(GlobalValue::TotalCoins(), coins + 150);
    Step();
    EXPECT_EQ(engine().scenes().activeScene().name, c.scene);
  }
}

TEST_F(GamePlayUiTest, APauseLeftAfterTheVisitEndedPaysNothingMore) {
  StartInGamePlay([&] { ChooseGroup(2); });
  GamePlay& gp = gamePlay();
  gp.CloseDailoge();
  gp.Totalkills();
  Click(hud().btnPause);
  gp.MissionFailed();  // the player died behind the pause window: the failure path pays
  const int coins = GlobalValue::TotalCoins();
  // The failure window covers the pause window's Home; the window's own call still pays
  // nothing more.
  PopupHandler& pause = Window(kPauseWindowTemplate);
  EXPECT_FALSE(pause.btnHome->CanClick());
  pause.OnHomeClick();
  EXPECT_EQ(GlobalValue::TotalCoins(), coins);
}

TEST_F(GamePlayUiTest, DoublePaysTheRewardOnceAndHides) {
  StartInGamePlay();
  GamePlay& gp = gamePlay();
  gp.CloseDailoge();
  gp.Gold = 300;
  gp.Daimond = 2;
  gp.RewardXp = 30;
  engine().Instantiate(kSuccessWindowTemplate);
  PopupHandler& success = Window(kSuccessWindowTemplate);
  const int coins = GlobalValue::TotalCoins();
  const int diamonds = GlobalValue::TotalDiamonds();
  Click(success.btnDouble);
  EXPECT_EQ(GlobalValue::TotalCoins(), coins + 300);
  EXPECT_EQ(GlobalValue::TotalDiamonds(), diamonds + 2);
  EXPECT_TRUE(engine().log().Contains("mmmmm"));
  EXPECT_FALSE(success.btnDouble->gameObject().activeSelf());
  // Even if the button came back, a second press pays nothing.
  success.btnDouble->gameObject().SetActive(true);
  success.btnDouble->Click();
  EXPECT_EQ(GlobalValue::TotalCoins(), coins + 300);
  EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(GamePlayUiTest, TheMinimapPanelMarksTheHuntedAnimals) {
  StartInGamePlay();
  GamePlayUIHandler& h = hud();
  ASSERT_TRUE(h.miniMap);
  MapCanvasController* map = MapCanvasController::Instance();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(&map->gameObject(), h.miniMap.get());
  EXPECT_TRUE(map->InnerMapComponent());
  EXPECT_TRUE(map->MarkerGroup());
  EXPECT_TRUE(map->mapArrow);
  EXPECT_GT(map->innerMapRadius, 0);
  Step();
  EXPECT_EQ(map->playerTransform.get(), gamePlay().player.get());
  // Drawn on the right of the canvas, about twice as wide as tall.
  const Rect r = h.miniMap->CanvasRect();
  EXPECT_GE(r.x, 80);
  EXPECT_LE(r.x + r.width, 120);
  EXPECT_NEAR(r.width, 2 * r.height, 1);
}

TEST_F(GamePlayUiTest, ATimedMissionsCountdownShowsOnTheHudAndSlowsBehindThePause) {
  StartInGamePlay();
  Missions& mission = *gamePlay().ActiveMission();
  mission.Timemode = TimeMode::Normal;
  mission.TotalTime = 125;
  EXPECT_FALSE(hud().Timer->activeSelf());  // no "00:00" behind the intro dialog
  Click(Ref<Button>(engine().Find("CloseDailoge")->GetComponent<Button>()));
  Step();
  EXPECT_TRUE(hud().Timer->activeSelf());
  EXPECT_EQ(Read(hud().Timetxt), "02:04");
  Click(hud().btnPause);
  Run(3);
  EXPECT_EQ(Read(hud().Timetxt), "02:04");
  Click(Window(kPauseWindowTemplate).btnResume);
  Run(3);
  EXPECT_EQ(Read(hud().Timetxt), "02:01");
}

TEST_F(GamePlayUiTest, ATargetShowsOnTheRimFromTheStartAndWhereItIsOnceNear) {
  StartInGamePlay();
  Click(Ref<Button>(engine().Find("CloseDailoge")->GetComponent<Button>()));
  Step();
  const auto targets = engine().FindObjectsOfType<MapMarker>();
  ASSERT_FALSE(targets.empty());
  // The targets spawn beyond the radar's rim: their markers wait on it, faded, pointing
  // the way; one walks up to the player.
  Step();
  const MapCanvasController& radar = *MapCanvasController::Instance();
  for (MapMarker* m : targets) {
    ASSERT_TRUE(m->isVisible());
    EXPECT_NEAR(m->localPos().Length(), radar.innerMapRadius - m->markerSize / 2, 1e-3);
    EXPECT_LT(m->MarkerImage()->color.a, 1);
    EXPECT_GE(m->MarkerImage()->color.a, radar.minimalOpacity);
  }
  MapMarker& near = *targets.front();
  near.gameObject().transform().SetPosition(gamePlay().player->transform().position() + Vector3{3, 0, 4});
  Step();
  ASSERT_TRUE(near.isVisible());
  EXPECT_FALSE(near.MarkerImage()->picture.empty());
  EXPECT_TRUE(near.MarkerImage()->enabled());
  // Where it stands after this frame's move, scaled to the map.
  const MapCanvasController& map = *MapCanvasController::Instance();
  const float d = map.distanceToPlayer(near.getPosition());
  EXPECT_NEAR(d, 5, 0.5);
  EXPECT_NEAR(near.localPos().Length(), d / map.radarDistance * (map.innerMapRadius - near.markerSize / 2), 1e-3);
}

}  // namespace
}  // namespace mf

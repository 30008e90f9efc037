#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/gameplay_animal_content.h"
#include "content/scenes.h"
#include "data/coin_manager.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "data/navigator.h"
#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/ai_health_system.h"
#include "gameplay/kill_tracking/player_handler.h"
#include "gameplay/kill_tracking/player_health_system.h"
#include "gameplay/mission_controller/game_play.h"
#include "gameplay/mission_controller/river.h"
#include "gameplay/popups/popup_handler.h"
#include "platform/engine/automation.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_controller.h"
#include "platform/packages/animal_stats.h"
#include "platform/engine/audio_source.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

class GamePlaySceneTest : public testing::EngineTest {
 protected:
  // The game started straight into gameplay, and its first frame.
  void StartInGamePlay() {
    RegisterGame(engine());
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
    Step();
  }
  GameData& data() { return engine().Service<GameData>(); }
  GamePlay& gamePlay() { return *GamePlay::Instance(); }
  void Click(const char* name) {
    GameObject* o = engine().Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->GetComponent<Button>()->Click()) << name;
  }
};

TEST_F(GamePlaySceneTest, StartingInGameplayLeavesWhatAMenuVisitWould) {
  StartInGamePlay();
  // The first run's set-up ran, and the navigator is on the first incomplete mission.
  EXPECT_EQ(GlobalValue::FirstRun(), 1);
  EXPECT_EQ(GlobalValue::TotalCoins(), 2000);
  EventHandlerMaps* nav = EventHandlerMaps::Instance();
  EXPECT_TRUE(nav->dontDestroy);
  EXPECT_EQ(nav->ActiveMission(), &data().mapsData.maps[0].missionGroups[0].missions[0]);
  EXPECT_EQ(gamePlay().eventHandlerMaps.get(), nav);
  EXPECT_TRUE(gamePlay().playerDataManager);
  EXPECT_TRUE(gamePlay().coinManager);
  EXPECT_TRUE(gamePlay().diamondManager);
  EXPECT_EQ(gamePlay().coinManager->Coin(), 2000);

  // The roster's current animal stands at the start with its effect, and the dialog is up.
  ASSERT_TRUE(gamePlay().player);
  EXPECT_NE(gamePlay().player->GetComponent<PlayerHealthSystem>(), nullptr);
  EXPECT_TRUE(gamePlay().player->GetComponent<PLayerHandler>()->Effect->activeSelf());
  EXPECT_TRUE(engine().Find("DailogCanvas"));
  EXPECT_EQ(gamePlay().DailogText->text, data().mapsData.maps[0].missionGroups[0].missions[0].Description);
  EXPECT_FALSE(gamePlay().MObileCanvas->activeSelf());
  EXPECT_FALSE(gamePlay().wildlifeSpawner->activeSelf());
  EXPECT_NE(engine().Find("River")->GetComponent<River>(), nullptr);
}

TEST_F(GamePlaySceneTest, SpawnPointsAreSpreadAndTheIconSlotsHoldTheLongestMission) {
  StartInGamePlay();
  const auto& spots = gamePlay().Location;
  ASSERT_GE(spots.size(), 8u);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    for (std::size_t j = i + 1; j < spots.size(); ++j) {
      EXPECT_GT(DistanceXZ(spots[i]->transform().position(), spots[j]->transform().position()), 5.0f)
          << i << " " << j;
    }
  }
  std::size_t longest = 0;
  for (const Maps& map : data().mapsData.maps) {
    for (const MissionGroups& group : map.missionGroups) {
      for (const Missions& m : group.missions) longest = std::max(longest, m.animals.size());
    }
  }
  EXPECT_GE(gamePlay().AiImagePosition.size(), std::max<std::size_t>(4, longest));
}

TEST_F(GamePlaySceneTest, EveryTargetAndEveryRosterAnimalHasItsTemplate) {
  StartInGamePlay();
  std::set<std::string> targets;
  for (const Maps& map : data().mapsData.maps) {
    for (const MissionGroups& group : map.missionGroups) {
      for (const Missions& m : group.missions) {
        for (const Animals& a : m.animals) targets.insert(a.animals);
      }
    }
  }
  for (int kind = 0; kind < kAnimaltypeCount; ++kind) targets.insert(HuntedAnimalTemplate(kind));
  EXPECT_EQ(targets.size(), static_cast<std::size_t>(kAnimaltypeCount));
  for (int kind = 0; kind < kAnimaltypeCount; ++kind) {
    SCOPED_TRACE(HuntedAnimalTemplate(kind));
    GameObject* animal = engine().Instantiate(HuntedAnimalTemplate(kind), {100, 0, 100}, Quaternion::Identity());
    ASSERT_NE(animal, nullptr);
    ASSERT_NE(animal->GetComponent<AiAnimalControler>(), nullptr);
    EXPECT_EQ(animal->GetComponent<AiAnimalControler>()->animaltype, static_cast<Animaltype>(kind));
    const AiHealthSystem* bar = animal->GetComponentInChildren<AiHealthSystem>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->HealthBAr);
    engine().Destroy(animal);
  }
  for (const Characters& c : data().charactersData.characters) {
    SCOPED_TRACE(c.characterObject);
    GameObject* animal = engine().Instantiate(c.characterObject, {0, 0, 0}, Quaternion::Identity());
    ASSERT_NE(animal, nullptr);
    EXPECT_NE(animal->GetComponent<PlayerHealthSystem>(), nullptr);
    ASSERT_NE(animal->GetComponent<PLayerHandler>(), nullptr);
    EXPECT_TRUE(animal->GetComponent<PLayerHandler>()->Effect);
    engine().Destroy(animal);
  }
  Step();
}

TEST_F(GamePlaySceneTest, TheDialogsControlStartsTheMissionsHunt) {
  StartInGamePlay();
  Click("CloseDailoge");
  Step();
  EXPECT_FALSE(engine().Find("DailogCanvas"));
  EXPECT_TRUE(gamePlay().MObileCanvas->activeSelf());
  const Missions& first = data().mapsData.maps[0].missionGroups[0].missions[0];
  ASSERT_EQ(gamePlay().AiSpawnImage.size(), first.animals.size());
  EXPECT_EQ(gamePlay().AiSpawnImage[0]->picture, first.animals[0].AnimalImage);
  EXPECT_EQ(engine().FindObjectsOfType<AiAnimalControler>().size(), first.animals.size());
  EXPECT_EQ(gamePlay().Gold, first.rewardCoins);
}

TEST_F(GamePlaySceneTest, AVisitFromTheMenuUsesTheMenusNavigatorAndItsChoice) {
  RegisterGame(engine());
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kMainMenuScene));
  Step();
  EventHandlerMaps* nav = EventHandlerMaps::Instance();
  nav->ChangeMissionGroup(2);  // the first map's survival group
  engine().scenes().LoadScene(kGamePlayScene);
  Step(2);
  EXPECT_EQ(engine().FindObjectsOfType<EventHandlerMaps>().size(), 1u);
  EXPECT_EQ(EventHandlerMaps::Instance(), nav);
  EXPECT_TRUE(gamePlay().IsSurvival());
  EXPECT_EQ(gamePlay().DailogText->text, GamePlay::kSurvivalDialogText);
  Click("CloseDailoge");
  Step();
  EXPECT_TRUE(gamePlay().wildlifeSpawner->activeSelf());
  EXPECT_FALSE(gamePlay().TargetAiCanvas->activeSelf());
}

TEST_F(GamePlaySceneTest, ASurvivalVisitWithKillsAndADeathPaysFiftyCoinsAndFortyXpAKill) {
  RegisterGame(engine());
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kMainMenuScene));
  Step();
  EventHandlerMaps::Instance()->ChangeMissionGroup(2);  // the first map's survival group
  engine().scenes().LoadScene(kGamePlayScene);
  Step(2);
  Click("CloseDailoge");
  int kills = 0;
  while (kills < 3) {
    Run(2.1);  // the spawner brings one more
    for (AiAgent* agent : engine().FindObjectsOfType<AiAgent>()) {
      if (!agent->dead() && kills < 3) {
        agent->Die();
        ++kills;
      }
    }
  }
  EXPECT_EQ(gamePlay().Gold, 150);
  EXPECT_EQ(gamePlay().RewardXp, 120);
  const int coinsBefore = GlobalValue::TotalCoins();
  const int xpBefore = data().playerData.player.currentXP;

  auto* target = gamePlay().player->GetComponent<AiTarget>();
  ASSERT_NE(target, nullptr);
  while (gamePlay().id == 0) target->ReceiveAttack(1000);
  EXPECT_EQ(GlobalValue::TotalCoins(), coinsBefore + 150);
  EXPECT_EQ(data().playerData.player.currentXP, xpBefore + 120);
  GameObject* window = engine().Find("winLevelFailed");
  ASSERT_NE(window, nullptr);
  auto* popup = window->GetComponent<PopupHandler>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtGold->text, "150");
  EXPECT_EQ(popup->txtDiamond->text, "0");
  EXPECT_EQ(popup->txtKills->text, "3");
  EXPECT_EQ(popup->txtReward->text, "120");
  EXPECT_EQ(engine().time().timeScale(), 0.001f);
}

TEST_F(GamePlaySceneTest, AWinShowsItsFiguresHidesTheMinimapAndDoublePaysOnceMore) {
  StartInGamePlay();
  Click("CloseDailoge");
  Step();
  const Missions& first = data().mapsData.maps[0].missionGroups[0].missions[0];
  for (AiAgent* agent : engine().FindObjectsOfType<AiAgent>()) agent->Die();
  Run(3.1);
  GameObject* window = engine().Find("winLevelUp");
  ASSERT_NE(window, nullptr);
  auto* popup = window->GetComponent<PopupHandler>();
  EXPECT_EQ(popup->txtGold->text, std::to_string(first.rewardCoins));
  EXPECT_EQ(popup->txtDiamond->text, std::to_string(first.rewardDiamond));
  EXPECT_EQ(popup->txtKills->text, "1");
  EXPECT_EQ(popup->txtReward->text, std::to_string(first.rewardXP));
  EXPECT_EQ(engine().time().timeScale(), 1.0f);  // the world goes on behind the success window
  EXPECT_FALSE(engine().Find("miniMap"));
  EXPECT_FALSE(gamePlay().player);
  EXPECT_EQ(engine().Find("txtCoins")->GetComponent<Text>()->text, std::to_string(2000 + first.rewardCoins));

  gamePlay().doubreard();
  // The coins and diamonds show the mission's reward; the experience shows twice.
  EXPECT_EQ(popup->txtGold->text, std::to_string(first.rewardCoins));
  EXPECT_EQ(popup->txtDiamond->text, std::to_string(first.rewardDiamond));
  EXPECT_EQ(popup->txtKills->text, "1");
  EXPECT_EQ(popup->txtReward->text, std::to_string(2 * first.rewardXP));
  EXPECT_EQ(GlobalValue::TotalCoins(), 2000 + 2 * first.rewardCoins);
  EXPECT_EQ(data().playerData.player.currentXP, 2 * first.rewardXP);
}

TEST_F(GamePlaySceneTest, HitsShowOnTheHudAndTheLastOneFailsTheVisit) {
  StartInGamePlay();
  Click("CloseDailoge");
  Step();
  auto* health = gamePlay().player->GetComponent<PlayerHealthSystem>();
  const Text* shown = engine().Find("txtHealth")->GetComponent<Text>();
  health->DamagePlayer(30);
  EXPECT_EQ(shown->text, "70/100");
  EXPECT_FALSE(engine().Find("winLevelFailed"));
  health->DamagePlayer(150);
  EXPECT_EQ(shown->text, "0/100");
  EXPECT_TRUE(engine().Find("winLevelFailed"));
  EXPECT_EQ(engine().time().timeScale(), 0.001f);
}

TEST_F(GamePlaySceneTest, TheDeadAnimalNoLongerAnswersTheKeys) {
  StartInGamePlay();
  Click("CloseDailoge");
  Step();
  GameObject& animal = *gamePlay().player;
  animal.GetComponent<PlayerHealthSystem>()->DamagePlayer(1000);
  ASSERT_TRUE(engine().Find("winLevelFailed"));
  // No swing yet: a live controller would strike at the first frame Space is held.
  const std::size_t swings = gamePlay().AttackSound->plays().size();
  engine().input().SetKeyHeld("Space", true);
  Step(60);
  EXPECT_EQ(gamePlay().AttackSound->plays().size(), swings);
  EXPECT_FALSE(animal.GetComponent<AnimalController>()->enabled());
}

TEST_F(GamePlaySceneTest, ThePlayersAnimalCarriesTheProfilesAttributes) {
  RegisterGame(engine());
  Player& p = data().playerData.player;
  GlobalValue::SetFirstRun(1);  // a later run: the profile below is the player's
  p.maxDamage = 11;
  p.maxDefence = 1.0f;
  p.maxMovementSpeed = 1.0f;
  p.maxAttackSpeed = 1.0f;
  data().playerData.synced = true;
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
  Step();
  const AnimalStats stats = AnimalStatsFromProfile(11, 1, 1, 1);
  const auto* controller = gamePlay().player->GetComponent<AnimalController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->attackDamage, stats.attackDamage);
  EXPECT_EQ(controller->moveSpeed, stats.moveSpeed);
  EXPECT_EQ(controller->attackInterval, stats.attackInterval);
  EXPECT_EQ(gamePlay().player->GetComponent<AiTarget>()->defence, stats.defence);
  // A swing plays the attack sound.
  const std::size_t before = gamePlay().AttackSound->plays().size();
  engine().Find("Player")->GetComponent<AnimalController>()->Attack();
  EXPECT_EQ(gamePlay().AttackSound->plays().size(), before + 1);
}

TEST_F(GamePlaySceneTest, TheAttackControlIsUsableExactlyWhenTheAnimalCanSwingAgain) {
  StartInGamePlay();
  Click("CloseDailoge");
  Step();
  auto& controller = *gamePlay().player->GetComponent<AnimalController>();
  Button& attack = *engine().Find("btnAttack")->GetComponent<Button>();
  const Image& image = *attack.GetComponent<Image>();
  Automation automation(engine());
  // A new player's swing, an upgraded one under a second; each started by a tap on the
  // control and by the Space key.
  struct Case {
    float interval;
    bool byKey;
  };
  for (const Case c : {Case{1.05f, false}, Case{1.05f, true}, Case{0.6f, false}, Case{0.6f, true}}) {
    SCOPED_TRACE(::testing::Message() << c.interval << " s, " << (c.byKey ? "Space" : "a tap"));
    controller.attackInterval = c.interval;
    Run(1.2);
    ASSERT_TRUE(controller.ready());
    ASSERT_TRUE(attack.CanClick());
    const std::size_t swings = gamePlay().AttackSound->plays().size();
    if (c.byKey) {
      automation.PressKey("Space");
    } else {
      ASSERT_TRUE(attack.Click());
    }
    Step();
    ASSERT_EQ(gamePlay().AttackSound->plays().size(), swings + 1);
    const double swungAt = engine().time().time();
    // Cooling while the animal cannot swing, the image filling; usable on the first frame
    // it can.
    float fill = image.fillAmount;
    EXPECT_LT(fill, 0.1f);
    while (!controller.ready()) {
      ASSERT_FALSE(attack.CanClick()) << "at " << engine().time().time() - swungAt << " s";
      ASSERT_GE(image.fillAmount, fill);
      fill = image.fillAmount;
      Step();
    }
    EXPECT_TRUE(attack.CanClick());
    EXPECT_EQ(image.fillAmount, 1.0f);
    EXPECT_NEAR(engine().time().time() - swungAt, c.interval, 1.0 / 60 + 1e-6);
    // A tap the moment it is usable swings.
    ASSERT_TRUE(attack.Click());
    EXPECT_EQ(gamePlay().AttackSound->plays().size(), swings + 2);
    EXPECT_FALSE(attack.CanClick()) << "cooling again at once";
  }
}

}  // namespace
}  // namespace mf

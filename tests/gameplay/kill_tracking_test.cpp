/*
 * Checks how hits and deaths travel through a running visit: from an animal's health to its bar,
 * from a kill to the counters, target icons and result window, and from the player's health to
 * failure. Visit tests set the catalogue or profile first, then call Open and Play, because the
 * visit is built from those values. Time passes only through Step and Run, so delays are tested by
 * stopping just short of a limit and then crossing it. The remaining tests cover lookup by
 * identity, a death outside a visit and the attack button's cool-down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/global_value.h"
#include "gameplay/kill_tracking/ai_health_system.h"
#include "gameplay/kill_tracking/attack_timer_script.h"
#include "gameplay/kill_tracking/extensions.h"
#include "gameplay_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/slider.h"
#include "platform/packages/ai_agent.h"

namespace mf {
namespace {

using testing::GamePlayTest;

// The lookup compares addresses, not values. values[0] and values[1] are both 7, yet asking for
// values[1] gives 1, where a comparison by value would stop at 0. A reference from outside the
// vector gives -1 even when an equal element exists, and so does an empty vector.
TEST(Extensions, FindIndexFindsTheSameRecordNotAnEqualOne) {
  std::vector<int> values{7, 7, 9};
  EXPECT_EQ(Extensions::findIndex(values, values[1]), 1);
  EXPECT_EQ(Extensions::findIndex(values, values[2]), 2);
  const int equalButElsewhere = 7;
  EXPECT_EQ(Extensions::findIndex(values, equalButElsewhere), -1);
  EXPECT_EQ(Extensions::findIndex(std::vector<int>{}, equalButElsewhere), -1);
}

// A hunted animal's bar: an agent, and under it the bar's slider with its health system.
class HealthBarTest : public testing::EngineTest {
 protected:
  HealthBarTest() {
    engine().Build([&] {
      GameObject& root = engine().CreateGameObject("Animal");
      agent = &root.AddComponent<AiAgent>();
      agent->fullHealth = 40;
      GameObject& bar = engine().CreateGameObject("HealthBar", &root);
      slider = &bar.AddComponent<Slider>();
      health = &bar.AddComponent<AiHealthSystem>();
      health->HealthBAr = slider;
    });
    // The recorder is attached before the first Step, yet the test expects only 25, 20 and 0 in
    // `told`. Bringing the slider to its initial 40 must therefore not raise onValueChanged.
    slider->onValueChanged.Add([this](float v) { told.push_back(v); });
  }
  AiAgent* agent = nullptr;
  Slider* slider = nullptr;
  AiHealthSystem* health = nullptr;
  std::vector<float> told;
};

// The bar works by listening to the agent, not by polling it. The numbers run 40 - 15 = 25, then
// 25 - 5 = 20 while the bar is disabled and still shows 25. Enabling it must read the agent's
// current health, since the missed change is not sent again. The last hit of 100 stops at 0
// instead of going to -80.
TEST_F(HealthBarTest, FollowsEveryChangeOfTheAgentsHealthWithoutAnUpdate) {
  Step();
  EXPECT_EQ(slider->maxValue, 40);
  EXPECT_EQ(slider->value(), 40);
  EXPECT_EQ(engine().updateListSize(), 1u) << "only the agent asks for a frame";
  agent->TakeDamage(15);
  EXPECT_EQ(slider->value(), 25) << "at once, not at the next frame";
  // Disabled, it stays where it was; enabled again, it catches up.
  health->SetEnabled(false);
  agent->TakeDamage(5);
  EXPECT_EQ(slider->value(), 25);
  health->SetEnabled(true);
  EXPECT_EQ(slider->value(), 20);
  agent->TakeDamage(100);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(told, (std::vector<float>{25, 20, 0}));
  // A bar destroyed before its agent hears no more of it.
  engine().Destroy(&health->gameObject());
  Step();
  EXPECT_EQ(agent->onHealthChanged.ListenerCount(), 0u);
}

// Follows one mission with two targets, a zebra and then a gazelle. Any kill raises the total
// counters, but only a kill that matches an outstanding entry raises NoOFAnimals, hides an icon
// and sets iskilled. The win is delayed, so the result window must not be expected right after the
// last kill.
TEST_F(GamePlayTest, KillsMarkTargetsInOrderAndTheLastOneWinsThreeSecondsLater) {
  Open();
  Play();
  ASSERT_EQ(gamePlay->AiSpawnImage.size(), 2u);

  // A kind the mission does not ask for is a kill, nothing more.
  ASSERT_TRUE(engine().Instantiate("Target_4"));  // a Loin
  Kill(Animaltype::Loin);
  EXPECT_EQ(gamePlay->DisplayTotalKills, 1);
  EXPECT_EQ(GlobalValue::TotalKills(), 1);
  EXPECT_EQ(player().maxHuntAnimal, 1);
  EXPECT_EQ(gamePlay->NoOFAnimals, 0);
  EXPECT_TRUE(engine().log().Contains("kILLED ENEMY"));
  // The first message is a prefix of the second, so finding it alone would not tell the two apart.
  // This line shows that a kill outside the mission's list does not reach the second message.
  EXPECT_FALSE(engine().log().Contains("kILLED ENEMY22"));

  Kill(Animaltype::Zebra);
  EXPECT_EQ(gamePlay->NoOFAnimals, 1);
  EXPECT_FALSE(gamePlay->AiSpawnImage[0]->gameObject().activeSelf());
  EXPECT_TRUE(gamePlay->AiSpawnImage[1]->gameObject().activeSelf());
  EXPECT_TRUE(gamePlay->ActiveMission()->animals[0].iskilled);

  Kill(Animaltype::Gazelle);
  EXPECT_EQ(gamePlay->NoOFAnimals, 2);
  EXPECT_FALSE(gamePlay->AiSpawnImage[1]->gameObject().activeSelf());
  EXPECT_EQ(GlobalValue::TotalKills(), 3);

  // 2.9 and then 0.2 seconds stop on both sides of the three-second delay, with 0.1 second of
  // slack for frame rounding.
  Run(2.9);
  EXPECT_EQ(Windows("winLevelUp"), 0);
  Run(0.2);
  EXPECT_EQ(Windows("winLevelUp"), 1);
  EXPECT_FALSE(gamePlay->player);  // the player's animal goes with success
  // The bodies of mission mode stay.
  EXPECT_EQ(Live(Animaltype::Zebra).size(), 1u);
}

// The hunted list is gazelle, zebra, gazelle, so the gazelles own icons 0 and 2. A kill is matched
// by kind and not by object: the second gazelle dies first and still takes entry 0, which leaves
// entry 2 for the other one.
TEST_F(GamePlayTest, OneKillTakesOneEntryOfItsKind) {
  catalogue = MissionCatalogue({{Animaltype::Gazelle, Animaltype::Zebra, Animaltype::Gazelle}});
  Open();
  Play();
  auto gazelles = Live(Animaltype::Gazelle);
  ASSERT_EQ(gazelles.size(), 2u);
  gazelles[1]->AnimalDead();
  EXPECT_EQ(gamePlay->NoOFAnimals, 1);
  // The first outstanding entry of the kind is taken, whichever gazelle died.
  EXPECT_FALSE(gamePlay->AiSpawnImage[0]->gameObject().activeSelf());
  EXPECT_TRUE(gamePlay->AiSpawnImage[2]->gameObject().activeSelf());
  gazelles[0]->AnimalDead();
  EXPECT_EQ(gamePlay->NoOFAnimals, 2);
  EXPECT_FALSE(gamePlay->AiSpawnImage[2]->gameObject().activeSelf());
  // Four seconds is longer than the success delay, so a win wrongly started by two kills out of
  // three would have shown by now.
  Run(4);
  EXPECT_EQ(Windows("winLevelUp"), 0);  // the zebra is still out there
  Kill(Animaltype::Zebra);
  Run(3.1);
  EXPECT_EQ(Windows("winLevelUp"), 1);
}

// The body is destroyed in the same frame as the death, before the three-second delay has run out.
// Success is tied to that last animal still existing, so the wait ends without a window.
TEST_F(GamePlayTest, SuccessRoutineEndsWhenTheLastTargetsBodyGoesFirst) {
  catalogue = MissionCatalogue({{Animaltype::Zebra}});
  Open();
  Play();
  AiAnimalControler* zebra = Live(Animaltype::Zebra).front();
  zebra->AnimalDead();
  engine().Destroy(&zebra->gameObject());
  Run(4);
  EXPECT_EQ(Windows("winLevelUp"), 0);
}

class SurvivalTest : public GamePlayTest {
 protected:
  // The group is changed after the visit is opened and before Play, so that closing the dialog
  // already starts survival play.
  void Open() {
    GamePlayTest::Open();
    navigator().ChangeMissionGroup(1);  // the survival group, as the map screen would
  }
};

// Each survival kill adds 50 gold and 40 XP to the visit's figures, whatever the kind: two kills
// make 100 and 80. The stored coins stay at 0 meanwhile. Unlike in mission mode, bodies are
// removed, here between 4.9 and 5.1 seconds after the kill.
TEST_F(SurvivalTest, EveryKillPaysTheVisitAndTheBodyGoesFiveSecondsLater) {
  Open();
  Play();
  EXPECT_TRUE(gamePlay->wildlifeSpawner->activeSelf());
  EXPECT_FALSE(gamePlay->TargetAiCanvas->activeSelf());
  ASSERT_TRUE(engine().Instantiate("Target_6"));
  ASSERT_TRUE(engine().Instantiate("Target_4"));
  Kill(Animaltype::Zebra);
  Kill(Animaltype::Loin);
  EXPECT_EQ(gamePlay->Gold, 100);
  EXPECT_EQ(gamePlay->RewardXp, 80);
  EXPECT_EQ(gamePlay->Daimond, 0);
  EXPECT_EQ(gamePlay->DisplayTotalKills, 2);
  Run(4.9);
  EXPECT_EQ(Live(Animaltype::Zebra).size(), 1u);
  Run(0.2);
  EXPECT_TRUE(Live(Animaltype::Zebra).empty());
  EXPECT_TRUE(Live(Animaltype::Loin).empty());
  // Nothing is paid until the visit ends.
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
}

// Seven kills give 7 * 50 = 350 coins and 7 * 40 = 280 XP, paid when the player's death ends the
// visit. requiredXP is set to 400 so that 280 stays below a level-up, which would reset currentXP
// and hide the amount paid.
TEST_F(SurvivalTest, SevenKillsAndADeathPayThreeHundredFiftyCoinsAndTwoHundredEightyXp) {
  profile.currentXP = 0;
  profile.requiredXP = 400;
  Open();
  Play();
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(engine().Instantiate("Target_9"));
    Kill(Animaltype::hyena);
  }
  auto* health = gamePlay->player->GetComponent<PlayerHealthSystem>();
  health->DamagePlayer(1000);
  EXPECT_EQ(Windows("winLevelFailed"), 1);
  EXPECT_EQ(GlobalValue::TotalCoins(), 350);
  EXPECT_EQ(GlobalValue::TotalDiamonds(), 0);
  EXPECT_EQ(player().currentXP, 280);
  // A second fatal hit changes nothing more.
  health->DamagePlayer(10);
  EXPECT_EQ(Windows("winLevelFailed"), 1);
  EXPECT_EQ(GlobalValue::TotalCoins(), 350);
}

// Health goes 100, 70, 0 and stays at 0. DamageEvent fires for each of the three hits, and
// DeathEvent for each hit that leaves health at zero, so twice here. A DeathEvent listener must
// therefore cope with repeats, as the visit does by opening the failure window once.
TEST_F(GamePlayTest, HitsLowerHealthToZeroAndTheDeathFailsTheVisitOnce) {
  profile.maxHealth = 100;
  Open();
  Play();
  auto* health = gamePlay->player->GetComponent<PlayerHealthSystem>();
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->StartingHealth, 100);
  int hits = 0, deaths = 0;
  health->DamageEvent.Add([&] { ++hits; });
  health->DeathEvent.Add([&] { ++deaths; });

  health->DamagePlayer(30);
  EXPECT_EQ(health->CurrentHealth, 70);
  EXPECT_EQ(Windows("winLevelFailed"), 0);
  health->DamagePlayer(150);
  EXPECT_EQ(health->CurrentHealth, 0);
  EXPECT_EQ(Windows("winLevelFailed"), 1);
  health->DamagePlayer(5);
  EXPECT_EQ(health->CurrentHealth, 0);
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(Windows("winLevelFailed"), 1);
}

// Three endings compete: the death at once, the two-second countdown, and the success due three
// seconds after the kill. Running five seconds passes both later ones, and only the first may have
// an effect: one failure window, no coins, and the mission not completed.
TEST_F(GamePlayTest, AVisitEndsOnce) {
  catalogue = MissionCatalogue({{Animaltype::Zebra}, {Animaltype::Zebra}});
  Missions& first = catalogue.maps[0].missionGroups[0].missions[0];
  first.Timemode = TimeMode::Normal;
  first.TotalTime = 2;

  Open();
  Play();
  // The player dies; the last target still goes down, and its success comes too late.
  gamePlay->player->GetComponent<PlayerHealthSystem>()->DamagePlayer(1000);
  Kill(Animaltype::Zebra);
  Run(5);
  EXPECT_EQ(Windows("winLevelFailed"), 1);
  EXPECT_EQ(Windows("winLevelUp"), 0);
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
  EXPECT_FALSE(gamePlay->ActiveMission()->Completed);
}

// The kill comes right at the start, so success arrives after about 3 seconds, inside the 5-second
// limit. The second Run passes that limit, and the countdown must already be stopped.
TEST_F(GamePlayTest, AWonTimedMissionStopsItsCountdown) {
  catalogue = MissionCatalogue({{Animaltype::Zebra}, {Animaltype::Zebra}});
  Missions& first = catalogue.maps[0].missionGroups[0].missions[0];
  first.Timemode = TimeMode::Normal;
  first.TotalTime = 5;
  Open();
  Play();
  Kill(Animaltype::Zebra);
  Run(3.1);
  EXPECT_EQ(Windows("winLevelUp"), 1);
  EXPECT_FALSE(gamePlay->Starter);
  Run(5);  // past the mission's time: no failure behind the success window
  EXPECT_EQ(Windows("winLevelFailed"), 0);
  EXPECT_EQ(gamePlay->id, 0);
  // Even a direct call must do nothing once the visit has been won, so the guard has to be in
  // MissionFailed itself and not only in the countdown.
  gamePlay->MissionFailed();
  EXPECT_EQ(Windows("winLevelFailed"), 0);
}

class AttackTimerTest : public testing::EngineTest {};

class OutsideAVisitTest : public testing::EngineTest {};

// With no GamePlay in the scene, a death still raises the stored total. The four seconds outlast
// the success delay, so a late lookup that created a controller would be caught as well.
TEST_F(OutsideAVisitTest, AnAnimalDyingCountsForTheTotalsAndCreatesNoController) {
  AiAnimalControler* animal = nullptr;
  engine().Build([&] { animal = &engine().CreateGameObject("Zebra").AddComponent<AiAnimalControler>(); });
  Step();
  animal->AnimalDead();
  Run(4);
  EXPECT_EQ(GlobalValue::TotalKills(), 1);
  EXPECT_EQ(engine().FindObjectOfType<GamePlay>(), nullptr);
}

TEST_F(AttackTimerTest, ACoolDownFillsTheImageThenGivesTheButtonBack) {
  AttackTImerScript* timer = nullptr;
  engine().Build([&] {
    GameObject& control = engine().CreateGameObject("btnAttack");
    control.AddComponent<Button>();
    control.AddComponent<Image>();
    timer = &control.AddComponent<AttackTImerScript>();
    timer->totalTime = 4;
  });
  Step();
  auto* button = timer->GetComponent<Button>();
  auto* image = timer->GetComponent<Image>();
  timer->StartTime();
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_EQ(image->fillAmount, 0);
  EXPECT_TRUE(engine().log().Contains("iss it call"));

  Run(2);
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.01f);
  timer->StartTime();  // a second press does not restart the cool-down
  EXPECT_NEAR(timer->timer, 2.0f, 0.01f);
  Run(1.9);
  EXPECT_TRUE(timer->Starter);
  EXPECT_FALSE(button->interactable);
  Run(0.15);
  EXPECT_FALSE(timer->Starter);
  EXPECT_EQ(timer->timer, 0);
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_EQ(image->fillAmount, 1);
  EXPECT_TRUE(engine().log().Contains("iss it call one11 end "));
}

}  // namespace
}  // namespace mf

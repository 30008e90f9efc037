#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "data/game_data.h"
#include "gameplay/hud/skill_controls.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/automation.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/animal_controller.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using State = SkillControls::State;

// The first mission in play with the skills `owned` (as the skills tab leaves the profile),
// its gazelle standing still within reach in front of the player.
class GamePlaySkillsTest : public testing::EngineTest {
 protected:
  void Play(std::initializer_list<int> owned) {
    RegisterGame(engine());
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
    for (int i : owned) engine().Service<GameData>().playerData.player.skills.at(i).unlock = true;
    Step();
    ASSERT_TRUE(automation.Click("CloseDailoge"));
    Step();
    skills = engine().FindObjectOfType<SkillControls>();
    ASSERT_NE(skills, nullptr);
    player = GamePlay::Instance()->player->GetComponent<AnimalController>();
    gazelle = engine().FindObjectOfType<AiAgent>();
    ASSERT_NE(gazelle, nullptr);
    gazelle->walkSpeed = gazelle->runSpeed = gazelle->tiredSpeed = 0;
    gazelle->transform().SetPosition(player->transform().position() + Vector3{0, 0, 1.5f});
    Step();
  }
  std::string Label(const char* control) { return *automation.ReadText(control); }
  void Swing() {
    automation.PressKey("Space");
    Step();
  }

  Automation automation{engine()};
  SkillControls* skills = nullptr;
  AnimalController* player = nullptr;
  AiAgent* gazelle = nullptr;
};

TEST_F(GamePlaySkillsTest, ASkillRaisesTheNextHitByItsPercentageThenCoolsDown) {
  Play({0});  // Pounce: +10 %, 8 s
  EXPECT_EQ(Label("UseSkill0"), "1 Pounce");
  automation.PressKey("1");
  Step();
  EXPECT_EQ(skills->state(0), State::Primed);
  EXPECT_EQ(Label("UseSkill0"), "1 Pounce +10%");
  EXPECT_FALSE(automation.Click("UseSkill0")) << "one use waits for one hit";

  Swing();
  EXPECT_FLOAT_EQ(gazelle->health(), 35 - 5.5f) << "a new player's 5 and 10 %";
  EXPECT_EQ(skills->state(0), State::Cooling);
  EXPECT_EQ(Label("UseSkill0"), "1 Pounce 8s");
  EXPECT_NEAR(skills->coolDownLeft(0), 8, 0.05);
  Run(1.1);
  automation.PressKey("1");
  Swing();
  EXPECT_FLOAT_EQ(gazelle->health(), 35 - 5.5f - 5) << "cooling down: a plain hit";

  Run(6.4);
  EXPECT_EQ(skills->state(0), State::Cooling);
  EXPECT_EQ(Label("UseSkill0"), "1 Pounce 1s");
  Run(0.6);
  EXPECT_EQ(skills->state(0), State::Ready);
  EXPECT_EQ(Label("UseSkill0"), "1 Pounce");
  EXPECT_TRUE(automation.Click("UseSkill0")) << "the touch control uses it as the key does";
  EXPECT_EQ(player->nextHitBonus(), 10);
}

TEST_F(GamePlaySkillsTest, OnlyOwnedSkillsShowAndAnUnownedOneCannotBeUsed) {
  Play({2});  // Frenzy only
  EXPECT_FALSE(*automation.IsActive("UseSkill0"));
  EXPECT_FALSE(*automation.IsActive("UseSkill1"));
  EXPECT_TRUE(*automation.IsActive("UseSkill2"));
  EXPECT_FALSE(*automation.IsActive("UseSkill3"));
  for (const char* key : {"1", "2", "4"}) {
    automation.PressKey(key);
    Step();
  }
  EXPECT_FALSE(automation.Click("UseSkill0"));
  EXPECT_FALSE(skills->UseSkill(3));
  EXPECT_EQ(player->nextHitBonus(), 0);
  Swing();
  EXPECT_FLOAT_EQ(gazelle->health(), 35 - 5);

  automation.PressKey("3");
  Step();
  EXPECT_EQ(player->nextHitBonus(), 35) << "Frenzy's own key";
}

}  // namespace
}  // namespace mf

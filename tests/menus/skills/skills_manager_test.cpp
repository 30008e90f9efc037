/*
 * Checks the skills tab of the selection screen: picking a skill shows its texts and price, and
 * buying it takes diamonds and unlocks the matching entry of the profile. The tab's list supplies
 * the price and values, while ownership is kept by index in the profile. Tests that need a special
 * profile therefore change it before the tab opens.
 */
#include "menus/skills/skills_manager.h"

#include <gtest/gtest.h>

#include "data/player_data.h"
#include "menus/shop_fixture.h"

namespace mf {
namespace {

class SkillsManagerTest : public testing::ShopTest {
 protected:
  void OpenSkills() {
    OpenSelection();
    Click("TopButtonsClick2");
  }
  std::vector<Skill>& owned() { return data().playerData.player.skills; }
};

TEST_F(SkillsManagerTest, OpensOnTheFirstSkillAndHidesTheBuyButtonOfAnOwnedOne) {
  owned()[1].unlock = true;
  OpenSkills();
  EXPECT_EQ(Read("txtSkillHeader"), "Pounce");
  EXPECT_EQ(Read("txtDamagePercent"), "+10% damage");
  EXPECT_EQ(Read("txtCoolDownTime"), "8 s cool-down");
  EXPECT_EQ(Read("txtSkillPrice"), "5");
  EXPECT_TRUE(Shown("btnBuySkill"));
  EXPECT_TRUE(Shown("OnSkillClick0/imgLock"));

  Click("OnSkillClick1");
  EXPECT_EQ(Read("txtSkillHeader"), "Roar");
  EXPECT_FALSE(Shown("btnBuySkill"));
  EXPECT_FALSE(Shown("OnSkillClick1/imgLock"));
  EXPECT_TRUE(Shown("OnSkillClick0/imgLock"));  // only the picked skill's mark is touched
}

TEST_F(SkillsManagerTest, DiamondsAtThePriceBuyAndOneShortOpensTheStoreInstead) {
  struct Case {
    int diamonds;
    bool bought;
    int left;
  };
  // The price is 5: a balance of 5 buys and leaves 0, while 4 is kept whole and the store opens.
  const Case cases[] = {{5, true, 0}, {4, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diamonds);
    NextRun();
    // NextRun() keeps the data directory, so the skill bought in the first case and its balance
    // must be cleared before the second.
    engine().prefs().DeleteAll();
    data().playerData.ResetData();
    OpenSkills();
    diamonds().SetDiamond(c.diamonds);
    Click("btnBuySkill");
    EXPECT_EQ(diamonds().Diamond(), c.left);
    EXPECT_EQ(engine().prefs().GetInt("TotalDiamonds"), c.left);
    EXPECT_EQ(owned()[0].unlock, c.bought);
    EXPECT_EQ(Shown("btnBuySkill"), !c.bought);
    EXPECT_EQ(Count("winStore"), c.bought ? 0u : 1u);
    EXPECT_EQ(coins().Coin(), 2000);
  }
}

TEST_F(SkillsManagerTest, APriceBelowZeroBuysNothing) {
  OpenSkills();
  // With 0 diamonds a price of -5 would pass a plain "enough money" test, and subtracting it would
  // raise the balance to 5. The purchase has to be refused without opening the store.
  engine().FindObjectOfType<SkillsManager>()->skills[0].priceDiamond = -5;
  Click("btnBuySkill");
  EXPECT_EQ(diamonds().Diamond(), 0);
  EXPECT_FALSE(owned()[0].unlock);
  EXPECT_TRUE(Shown("btnBuySkill"));
  EXPECT_EQ(Count("winStore"), 0u);
}

TEST_F(SkillsManagerTest, ABoughtSkillIsStillOwnedOnTheNextVisit) {
  OpenSkills();
  diamonds().SetDiamond(100);
  Click("OnSkillClick3");
  Click("btnBuySkill");
  // The fourth skill costs 35, so 100 becomes 65.
  EXPECT_EQ(diamonds().Diamond(), 65);
  Click("winTopPanel/OnBackButtonClick");  // the tab's disabling saves the profile

  NextRun();
  OpenSkills();
  Click("OnSkillClick3");
  EXPECT_FALSE(Shown("btnBuySkill"));
  EXPECT_TRUE(owned()[3].unlock);
}

TEST_F(SkillsManagerTest, AProfileWithFewerSkillsGainsTheEntryItBuys) {
  // Only index 0 is left, so the skill picked below has no entry in the profile and must count as
  // not owned.
  owned().resize(1);
  OpenSkills();
  diamonds().SetDiamond(20);
  Click("OnSkillClick2");
  EXPECT_TRUE(Shown("btnBuySkill"));
  Click("btnBuySkill");
  // Buying index 2 grows the list to three. The gap at index 1 is filled with a locked entry, so
  // the purchase does not give away the skill in between.
  ASSERT_EQ(owned().size(), 3u);
  EXPECT_TRUE(owned()[2].unlock);
  EXPECT_FALSE(owned()[1].unlock);
  EXPECT_EQ(owned()[2].damagePercent, 35);
}

}  // namespace
}  // namespace mf

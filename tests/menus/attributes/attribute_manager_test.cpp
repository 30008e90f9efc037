/*
 * Buys upgrades on the attribute tab and checks the figures, levels, prices and coin balance that
 * result, on the labels as well as in the player profile. Each row raises its own value and its
 * own price, and keeps its working state while the screen lives. The profile moves between memory
 * and its file, so several tests save it, start a new run and open the tab again. That order
 * matters: a profile already read or written in this run is not loaded from the file again.
 */
#include "menus/attributes/attribute_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "data/player_data.h"
#include "menus/animal_selection/character_selection.h"
#include "menus/shop_fixture.h"
#include "platform/engine/files.h"

namespace mf {
namespace {

using ::testing::EndsWith;

class AttributeManagerTest : public testing::ShopTest {
 protected:
  // The attributes are the second tab of the selection screen, so that screen has to be opened
  // first.
  void OpenAttributes() {
    OpenSelection();
    Click("TopButtonsClick1");
  }
  Player& profile() { return data().playerData.player; }
  // std::stof stops at the first character that is not part of the number, so "0.35 %" gives 0.35.
  // Text with no leading number throws.
  float Number(const std::string& path) { return std::stof(Read(path)); }
};

TEST_F(AttributeManagerTest, OpensOnTheProfilesFigures) {
  // Stored before the tab opens, so that the label finds it when it is filled.
  engine().prefs().SetInt("totalkils_", 17);
  OpenAttributes();
  EXPECT_EQ(Read("txtPlayerLevel"), "1");
  EXPECT_EQ(Read("txtUserXP"), "0/400");
  EXPECT_EQ(Read("txtTotalHuntedAnimals"), "17");
  EXPECT_EQ(Read("txtPlayerHealth"), "100");
  EXPECT_EQ(Read("txtMovementSpeed"), "0.1");
  EXPECT_EQ(Read("txtDamage"), "5");
  EXPECT_EQ(Read("txtAttackSpeed"), "0.2");
  EXPECT_EQ(Read("txtDefence"), "0.1 %");
  for (const char* row : {"PlayerHealthManager", "PlayerAttackManager", "PlayerDefenceManager",
                          "PlayerSpeedManager"}) {
    EXPECT_EQ(Read(std::string(row) + "/txtPrice"), "20") << row;
  }
  EXPECT_EQ(Read("PlayerHealthManager/txtcurrentHealth"), "1");
}

// The expected health fits a gain of 3100 divided by the current health: 100 + 31 = 131, then 131
// + 23.66 = 154.66, then 154.66 + 20.04 = 174.71. The price grows by 21 a time, so the balance
// runs 2000 - 20 = 1980, 1980 - 41 = 1939, 1939 - 62 = 1877.
TEST_F(AttributeManagerTest, HealthUpgradesCostTwentyOnePlusEachAndShrinkAsHealthGrows) {
  OpenAttributes();
  struct Step {
    int balance;
    const char* health;
    const char* level;
    const char* nextPrice;
  };
  const Step steps[] = {
      {1980, "131", "2", "41"},
      {1939, "155", "3", "62"},  // about 154.66
      {1877, "175", "4", "83"},  // about 174.71
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.health);
    Click("PlayerHealthManager/btnPlus");
    EXPECT_EQ(coins().Coin(), s.balance);
    EXPECT_EQ(Read("winTopPanel/txtCoins"), std::to_string(s.balance));
    EXPECT_EQ(Read("txtPlayerHealth"), s.health);
    EXPECT_EQ(Read("txtcurrentHealth"), s.level);
    EXPECT_EQ(Read("PlayerHealthManager/txtPrice"), s.nextPrice);
  }
  // The profile stores whole numbers: 174.71 is held as 175. Level 4 is the starting 1 plus three
  // purchases, and 83 is the price of the next one.
  EXPECT_EQ(profile().maxHealth, 175);
  EXPECT_EQ(profile().currHealthCount, 4);
  EXPECT_EQ(profile().coinAgainstHealth, 83);
}

TEST_F(AttributeManagerTest, TheOtherRowsStepTheirOwnValues) {
  OpenAttributes();
  Click("PlayerAttackManager/btnPlus");
  EXPECT_EQ(Read("txtDamage"), "7");
  EXPECT_TRUE(Logged("max Attack: 5"));
  EXPECT_TRUE(Logged("max Attack: 7"));
  EXPECT_EQ(profile().maxDamage, 7);

  Click("PlayerDefenceManager/btnPlus");
  // Two decimals after an upgrade, whereas the untouched figure opens as "0.1 %".
  EXPECT_EQ(Read("txtDefence"), "0.30 %");
  EXPECT_FLOAT_EQ(profile().maxDefence, 0.3f);

  Click("PlayerSpeedManager/btnPlus");
  EXPECT_THAT(Read("txtMovementSpeed"), EndsWith(" %"));
  // The speed gains are random, so ranges are checked: movement starts at 0.1 and attack at 0.2,
  // and each gains between 0.2 and 0.3.
  EXPECT_GE(Number("txtMovementSpeed"), 0.30f);
  EXPECT_LE(Number("txtMovementSpeed"), 0.40f);
  EXPECT_GE(Number("txtAttackSpeed"), 0.40f);
  EXPECT_LE(Number("txtAttackSpeed"), 0.50f);
  // The starting values lie 0.1 apart, so one shared draw would keep them 0.1 apart. A difference
  // shows that each speed had its own.
  EXPECT_NE(profile().maxMovementSpeed + 0.1f, profile().maxAttackSpeed);  // two draws
  EXPECT_EQ(Read("PlayerSpeedManager/txtcurrentSpeed"), "2");
  // Prices are kept per row: three first purchases cost 20 each, and none raises the price of
  // another row.
  EXPECT_EQ(coins().Coin(), 2000 - 3 * 20);
}

TEST_F(AttributeManagerTest, AnEqualBalanceBuysAndOneCoinShortChangesNothing) {
  OpenAttributes();
  // Taken after the tab is open, since getting there plays sounds too. A refused purchase must add
  // none.
  const int soundsBefore = static_cast<int>(SoundManager::Instence->audiosource->plays().size());
  coins().SetCoin(19);
  Click("PlayerHealthManager/btnPlus");
  EXPECT_EQ(coins().Coin(), 19);
  EXPECT_EQ(Read("txtPlayerHealth"), "100");
  EXPECT_EQ(Read("PlayerHealthManager/txtPrice"), "20");
  EXPECT_EQ(profile().maxHealth, 100);
  EXPECT_EQ(static_cast<int>(SoundManager::Instence->audiosource->plays().size()), soundsBefore);

  coins().SetCoin(20);
  Click("PlayerHealthManager/btnPlus");
  EXPECT_EQ(coins().Coin(), 0);
  EXPECT_EQ(Read("txtPlayerHealth"), "131");
}

// Prices below 0 would add coins when subtracted, for example 2000 - (-100) = 2100, so such a
// purchase is refused and the balance stays at 2000. A health of 0 or -50 gives 3101, which fits a
// divisor and starting value of 1: 1 + 3100 / 1.
TEST_F(AttributeManagerTest, AHandEditedProfileNeitherPaysThePlayerNorDividesByZeroHealth) {
  struct Case {
    const char* name;
    std::function<void(Player&)> edit;
    const char* row;
    const char* figure;
    const char* shown;  // the figure after the click
    int balance;
  };
  const Case cases[] = {
      {"no health", [](Player& p) { p.maxHealth = 0; }, "PlayerHealthManager", "txtPlayerHealth",
       "3101", 1980},
      {"health below 0", [](Player& p) { p.maxHealth = -50; }, "PlayerHealthManager",
       "txtPlayerHealth", "3101", 1980},
      {"health price below 0", [](Player& p) { p.coinAgainstHealth = -100; }, "PlayerHealthManager",
       "txtPlayerHealth", "100", 2000},
      {"attack price below 0", [](Player& p) { p.coinAgainstAttack = -5; }, "PlayerAttackManager",
       "txtDamage", "5", 2000},
      {"defence price below 0", [](Player& p) { p.coinAgainstDefence = -1; }, "PlayerDefenceManager",
       "txtDefence", "0.1 %", 2000},
      {"speed price below 0", [](Player& p) { p.coinAgainstSpeed = -21; }, "PlayerSpeedManager",
       "txtMovementSpeed", "0.1", 2000},
      {"a price of 0 is free", [](Player& p) { p.coinAgainstAttack = 0; }, "PlayerAttackManager",
       "txtDamage", "7", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the prefs removes the coins as well, so they are set again. The edit goes between
    // the reset and the save, and the new run then has to take it from the file.
    engine().prefs().DeleteAll();
    engine().prefs().SetInt("TotalCoins", 2000);
    data().playerData.ResetData();
    c.edit(profile());
    data().playerData.SaveData();  // the edited file the next run reads
    NextRun();
    OpenAttributes();
    Click(std::string(c.row) + "/btnPlus");
    EXPECT_EQ(coins().Coin(), c.balance);
    EXPECT_EQ(Read(c.figure), c.shown);
  }
}

TEST_F(AttributeManagerTest, ALevelAtTheLargestIntegerStaysThereInsteadOfWrapping) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const struct {
    const char* row;
    // A pointer to member lets one loop set and check the level field of each row.
    std::int32_t Player::*level;
    const char* label;
  } rows[] = {
      {"PlayerHealthManager", &Player::currHealthCount, "txtcurrentHealth"},
      {"PlayerAttackManager", &Player::currAttackCount, "txtcurrentAttack"},
      {"PlayerDefenceManager", &Player::currDefenceCount, "txtcurrentDefence"},
      {"PlayerSpeedManager", &Player::currSpeedCount, "txtcurrentSpeed"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    engine().prefs().DeleteAll();
    engine().prefs().SetInt("TotalCoins", 2000);
    data().playerData.ResetData();
    // One more level would overflow a signed 32-bit integer, which is undefined behaviour in C++;
    // the level has to stop at 2147483647.
    profile().*r.level = kMax;  // as a hand-edited profile holds it
    data().playerData.SaveData();
    NextRun();
    OpenAttributes();
    Click(std::string(r.row) + "/btnPlus");
    EXPECT_EQ(coins().Coin(), 1980);  // the purchase still goes through
    EXPECT_EQ(Read(std::string(r.row) + "/" + r.label), std::to_string(kMax));
    EXPECT_EQ(profile().*r.level, kMax);
  }
}

TEST_F(AttributeManagerTest, TheTabKeepsItsRowsAndTheNextScreenReadsTheSavedProfile) {
  OpenAttributes();
  Click("PlayerHealthManager/btnPlus");
  Click("PlayerHealthManager/btnPlus");  // 154.66 in the row, 155 in the profile
  Click("TopButtonsClick0");
  Click("TopButtonsClick1");
  // Switching tabs neither resets the price nor charges for it: after two purchases it is still 20
  // + 2 * 21 = 62.
  EXPECT_EQ(Read("PlayerHealthManager/txtPrice"), "62");
  Click("PlayerHealthManager/btnPlus");
  EXPECT_EQ(Read("txtPlayerHealth"), "175");  // went on from 154.66, not 155

  // Leaving the screen saves the profile; a later run's screen shows what was saved.
  Click("winTopPanel/OnBackButtonClick");
  Player saved;
  std::string error;
  // Parses the file into a separate Player, so the values checked come from disk and not from the
  // profile in memory.
  ASSERT_TRUE(PlayerData::Parse(files::ReadAll(PlayerData::FilePath()).value_or(""), saved, error))
      << error;
  EXPECT_EQ(saved.maxHealth, 175);
  EXPECT_EQ(saved.coinAgainstHealth, 83);

  NextRun();
  OpenAttributes();
  EXPECT_EQ(Read("txtPlayerHealth"), "175");
  EXPECT_EQ(Read("PlayerHealthManager/txtPrice"), "83");
  EXPECT_EQ(Read("PlayerHealthManager/txtcurrentHealth"), "4");
}

TEST_F(AttributeManagerTest, AProfileHeldInMemoryIsNotReadOverByTheFile) {
  // Saving also counts as having the profile in hand for this run, so opening the tab keeps the
  // 150 set next in memory.
  data().playerData.SaveData();  // the file: no experience yet
  profile().currentXP = 150;     // then a mission pays, not yet saved
  OpenAttributes();
  EXPECT_EQ(Read("txtUserXP"), "150/400");

  // A profile this run has not read or written yet comes from the file.
  NextRun();
  // Nothing has been read or saved in this run, so the file wins over the 99. It still holds 0, as
  // the earlier 150 was never written.
  profile().currentXP = 99;
  OpenAttributes();
  EXPECT_EQ(Read("txtUserXP"), "0/400");
}

}  // namespace
}  // namespace mf

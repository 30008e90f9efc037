// The animal selection screen, its attributes tab and the top panel, played through the
// real binary's console from the main menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console_run.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::Lines;
using ::testing::Not;

constexpr const char* kRosterFile =
    "SaveSystemData/CharactersData/CharactersData+Characters[].data";
constexpr const char* kTigerOwned =
    R"({"Name":"Tiger", "ID":"1", "isLock":"true", "isSelected":"true", "Items":[  ]})";

class ShopEndToEnd : public ::testing::Test {
 protected:
  testing::ConsoleRun Play(const testing::TempDir& dir, const char* script) {
    return testing::RunConsole(work.path(), "--data-dir " + testing::Quoted(dir.path().string()) +
                                                " --start-scene MainMenu --script " +
                                                testing::E2eScript(script));
  }
  // A returning player's preferences holding `coins`.
  static void SeedCoins(const testing::TempDir& dir, int coins) {
    std::ofstream(dir.path() / "preferences.json")
        << R"({"FirstRun": 1, "BgVolume": 1.0, "BtnVolume": 1.0, "TotalCoins": )" << coins << "}";
  }
  static std::string Roster(const testing::TempDir& dir) {
    return testing::FileBytes(dir.path() / kRosterFile);
  }

  testing::TempDir work;
};

TEST_F(ShopEndToEnd, TheSecondAnimalSellsAtItsExactCoinPriceAndNotForOneCoinLess) {
  struct Case {
    int seeded;  // 0: a new player
    Lines expected;
    bool bought;
  };
  const Case cases[] = {
      // The first run's 2000 coins: the panel shows them; the 5000-coin tiger stays locked.
      {0, {"2000", "Tiger", "5000", "2000", "2000", "false", "true", "Lion"}, false},
      {4999, {"4999", "Tiger", "5000", "4999", "4999", "false", "true", "Lion"}, false},
      {5250, {"5250", "Tiger", "5000", "250", "250", "true", "false", "Tiger"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seeded);
    testing::TempDir data;
    if (c.seeded) SeedCoins(data, c.seeded);
    const testing::ConsoleRun run = Play(data, "animal_purchase.txt");
    ASSERT_EQ(run.status, 0) << ::testing::PrintToString(run.out);
    ASSERT_GE(run.out.size(), c.expected.size());
    EXPECT_EQ(Lines(run.out.begin(), run.out.begin() + static_cast<long>(c.expected.size())),
              c.expected);
    if (c.bought) {
      EXPECT_THAT(run.out, Contains("PurchaseSecond = 1"));
      EXPECT_THAT(Roster(data), HasSubstr(kTigerOwned));
    } else {
      EXPECT_THAT(run.out, Not(Contains(HasSubstr("PurchaseSecond"))));
      EXPECT_THAT(Roster(data), Not(HasSubstr(R"("Name":"Tiger", "ID":"1", "isLock":"true")")));
    }
  }
}

TEST_F(ShopEndToEnd, HealthUpgradesCostTheirStepsAndTheScreenShowsTheSavedValuesAgain) {
  testing::TempDir data;
  const testing::ConsoleRun run = Play(data, "attribute_upgrades.txt");
  ASSERT_EQ(run.status, 0) << ::testing::PrintToString(run.out);
  const Lines expected = {
      "20",                                                        // the first upgrade's price
      "1980", "131", "41",                                         // coins left, health, next price
      "1939", "155", "62", "1877", "175", "83", "175", "4", "83",  // back in after the main menu
  };
  ASSERT_GE(run.out.size(), expected.size());
  EXPECT_EQ(Lines(run.out.begin(), run.out.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_THAT(run.out, Contains(HasSubstr("\"maxHealth\": 175")));
  EXPECT_THAT(run.out, Contains(HasSubstr("\"coinAgainstHealth\": 83")));

  // A later run reads the same values from the profile file.
  const testing::ConsoleRun again = Play(data, "attribute_upgrades.txt");
  ASSERT_EQ(again.status, 0) << ::testing::PrintToString(again.out);
  ASSERT_GE(again.out.size(), 2u);
  EXPECT_EQ(again.out[0], "83");
  EXPECT_EQ(again.out[1], "1794");
}

}  // namespace
}  // namespace mf

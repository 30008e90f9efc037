/*
 * Checks the saved global values through their accessors, the bounds check on the stored animal
 * index, and the addition that stops at the int limits. The accessor tests go through the engine's
 * preference store, while the addition needs no engine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/characters_data.h"
#include "data/global_value.h"
#include "data/saturating_add.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

class GlobalValueTest : public testing::EngineTest {};

TEST_F(GlobalValueTest, AnEmptyStoreReadsTheDefaults) {
  EXPECT_EQ(GlobalValue::FirstRun(), 0);
  EXPECT_EQ(GlobalValue::CurrentPlayer(), 0);
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
  EXPECT_EQ(GlobalValue::TotalDiamonds(), 0);
  EXPECT_EQ(GlobalValue::SaveMapData(), "");
  EXPECT_EQ(GlobalValue::BgVolume(), 0.0f);
  EXPECT_EQ(GlobalValue::SoundVolume(), 0.0f);
  EXPECT_EQ(GlobalValue::SelectQuality(), 0);
  EXPECT_EQ(GlobalValue::Privacypoilcy(), 0);
  EXPECT_EQ(GlobalValue::TotalKills(), 0);
}

// The key strings are what a player's store already holds, and four of them differ from their
// accessor names, such as "BtnVolume" for the sound volume. A changed spelling would make the old
// value unreachable.
TEST_F(GlobalValueTest, EachAccessorWritesItsOwnKeyOnly) {
  struct Case {
    const char* key;
    std::function<void()> write;
    std::function<bool()> readsBack;
  };
  // The values differ from the defaults, so reading a missing key cannot pass for a successful
  // write.
  const Case cases[] = {
      {"FirstRun", [] { GlobalValue::SetFirstRun(1); }, [] { return GlobalValue::FirstRun() == 1; }},
      {"CurrentPlayer", [] { GlobalValue::SetCurrentPlayer(2); }, [] { return GlobalValue::CurrentPlayer() == 2; }},
      {"TotalCoins", [] { GlobalValue::SetTotalCoins(3); }, [] { return GlobalValue::TotalCoins() == 3; }},
      {"TotalDiamonds", [] { GlobalValue::SetTotalDiamonds(4); }, [] { return GlobalValue::TotalDiamonds() == 4; }},
      {"SaveMapData", [] { GlobalValue::SetSaveMapData("x"); }, [] { return GlobalValue::SaveMapData() == "x"; }},
      {"BgVolume", [] { GlobalValue::SetBgVolume(0.5f); }, [] { return GlobalValue::BgVolume() == 0.5f; }},
      {"BtnVolume", [] { GlobalValue::SetSoundVolume(0.25f); }, [] { return GlobalValue::SoundVolume() == 0.25f; }},
      {"qualityseting", [] { GlobalValue::SetSelectQuality(5); }, [] { return GlobalValue::SelectQuality() == 5; }},
      {"Privacy_", [] { GlobalValue::SetPrivacypoilcy(1); }, [] { return GlobalValue::Privacypoilcy() == 1; }},
      {"totalkils_", [] { GlobalValue::SetTotalKills(6); }, [] { return GlobalValue::TotalKills() == 6; }},
  };
  for (const Case& c : cases) {
    // With the store emptied first, a count of one entry proves that the setter wrote nothing
    // else.
    engine().prefs().DeleteAll();
    c.write();
    ASSERT_EQ(engine().prefs().entries().size(), 1u) << c.key;
    EXPECT_TRUE(engine().prefs().HasKey(c.key)) << c.key;
    EXPECT_TRUE(c.readsBack()) << c.key;
  }
}

TEST_F(GlobalValueTest, CurrentAnimalFromDiskIsBoundsChecked) {
  CharactersData roster;
  EXPECT_EQ(roster.CurrentPlayerIndex(), -1);  // nothing to index
  roster.characters.resize(4);
  // Four animals allow 0 to 3; other stored values fall back to 0. With no animals the result is
  // -1, which a caller must not use as an index.
  const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {4, 0}, {-1, 0}, {INT_MAX, 0}};
  for (auto [stored, index] : cases) {
    GlobalValue::SetCurrentPlayer(stored);
    EXPECT_EQ(roster.CurrentPlayerIndex(), index) << stored;
  }
}

TEST(SaturatingAdd, StopsAtTheLimits) {
  static_assert(SaturatingAdd(2, 3) == 5);
  // A plain int sum would overflow here, which is undefined in C++. The limits apply to the result
  // and not to the operands: INT_MIN + INT_MAX is -1 and comes back unchanged.
  EXPECT_EQ(SaturatingAdd(INT_MAX - 10, 2000), INT_MAX);
  EXPECT_EQ(SaturatingAdd(INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(SaturatingAdd(INT_MIN, INT_MAX), -1);
  EXPECT_EQ(SaturatingAdd(-5, 2000), 1995);
}

}  // namespace
}  // namespace mf

// A purchase reaches the disk as one: the moment its click has been handled, before the frame
// ends, the preference file holds the currency spent and the roster or profile file holds
// what was bought (a crash after that loses neither, a crash before it keeps both).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/player_data.h"
#include "menus/shop_fixture.h"
#include "platform/engine/files.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/saved_files.h"
#include "platform/serialization/string_stream.h"

namespace mf {
namespace {

class PurchaseAtomicityTest : public testing::ShopTest {
 protected:
  // What a start right now would read from the disk.
  int OnDisk(const char* key) {
    Log log;
    DiskFileSystem disk;
    SavedFiles saves(disk, dataDir(), log);
    return PreferenceStore(dataDir(), saves, log).GetInt(key);
  }
  Player ProfileOnDisk() {
    Player p;
    std::string error;
    PlayerData::Parse(files::ReadAll(PlayerData::FilePath()).value_or(""), p, error);
    return p;
  }
  bool TigerOwnedOnDisk() {
    const auto bytes = files::ReadAll(CharactersData::FilePath());
    return bytes && serialization::ReadStringStream(*bytes).text.find(R"("Name":"Tiger", "ID":"1", "isLock":"true")") !=
                        std::string::npos;
  }
  // Clicks without running the frame that would follow.
  void ClickOnly(const std::string& path) { ASSERT_TRUE(ui().Click(path).ok()) << path; }
};

TEST_F(PurchaseAtomicityTest, TheCurrencyAndWhatItBoughtLandTogether) {
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* button;
    const char* currency;
    int spent;
    std::function<bool()> bought;
  };
  const Case cases[] = {
      {"an animal for coins", [&] {
         OpenSelection();
         Click("RightClick");
       },
       "btnBuyWithCoins", "TotalCoins", 5000, [&] { return TigerOwnedOnDisk(); }},
      {"an animal for diamonds", [&] {
         OpenSelection();
         Click("RightClick");
       },
       "btnBuyWithDiamonds", "TotalDiamonds", 30, [&] { return TigerOwnedOnDisk(); }},
      {"a health upgrade", [&] {
         OpenSelection();
         Click("TopButtonsClick1");
       },
       "PlayerHealthManager/btnPlus", "TotalCoins", 20, [&] { return ProfileOnDisk().currHealthCount == 2; }},
      {"a speed upgrade", [&] {
         OpenSelection();
         Click("TopButtonsClick1");
       },
       "PlayerSpeedManager/btnPlus", "TotalCoins", 20, [&] { return ProfileOnDisk().currSpeedCount == 2; }},
      {"a skill", [&] {
         OpenSelection();
         Click("TopButtonsClick2");
       },
       "btnBuySkill", "TotalDiamonds", 5, [&] {
         const Player p = ProfileOnDisk();
         return !p.skills.empty() && p.skills[0].unlock;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun();
    engine().prefs().DeleteAll();
    data().charactersData.ResetData();
    data().playerData.ResetData();
    c.open();
    coins().SetCoin(10000);
    diamonds().SetDiamond(100);
    Step();
    const int before = OnDisk(c.currency);
    ASSERT_FALSE(c.bought());
    ClickOnly(c.button);
    EXPECT_EQ(OnDisk(c.currency), before - c.spent);
    EXPECT_TRUE(c.bought());
  }
}

}  // namespace
}  // namespace mf

// The power goes at every point of a save: the next start must find the state from before
// the change or the state after it, every file readable, nothing in between.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "content/scenes.h"
#include "data/coin_manager.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/save_batch.h"
#include "menus/menu_fixture.h"
#include "support/engine_fixture.h"
#include "support/recording_file_system.h"

namespace mf {
namespace {

using testing::RecordingFileSystem;

// What the player has, as the game reads it back at start-up.
struct State {
  int coins = 0;
  bool secondAnimalOwned = false;
  int level = 0;
  bool secondMissionOpen = false;
  friend bool operator==(const State&, const State&) = default;
};

std::string Show(const State& s) {
  return std::to_string(s.coins) + " coins, animal 1 " + (s.secondAnimalOwned ? "owned" : "not owned") +
         ", level " + std::to_string(s.level) + ", mission 2 " + (s.secondMissionOpen ? "open" : "locked");
}

class PowerLossTest : public testing::ShippedGameTest {
 protected:
  // A start of the game into the menu scene over `fs`, and its first frame.
  void StartOn(std::shared_ptr<RecordingFileSystem> fs) {
    UseFileSystem(std::move(fs));
    Restart();
    Start();
  }
  CoinManager& Wallet() { return *engine().Find("ScreenManager")->GetComponent<CoinManager>(); }
  State Now() {
    auto& missions = data().mapsData.maps[0].missionGroups[0].missions;
    return {GlobalValue::TotalCoins(), data().charactersData.characters[1].unlock,
            data().playerData.player.playerLevel, missions.size() > 1 && missions[1].unlock};
  }
};

TEST_F(PowerLossTest, EveryCutLeavesTheOldStateOrTheNewOne) {
  // A player who has played one run.
  auto base = std::make_shared<RecordingFileSystem>();
  StartOn(base);
  engine().Quit();
  StartOn(base->Copy());
  const State before = Now();

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a purchase: coins, the roster and the profile as one", [&] {
         SaveBatch batch(engine());
         Wallet().SetCoin(Wallet().Coin() - 500);
         data().charactersData.characters[1].unlock = true;
         data().charactersData.SaveCharacterData();
         data().playerData.player.playerLevel = 2;
         data().playerData.SaveData();
         data().mapsData.maps[0].missionGroups[0].missions[1].unlock = true;
         data().mapsData.SaveGame("");
       }},
      {"coins alone, at the end of the frame", [&] { Wallet().SetCoin(Wallet().Coin() - 500); }},
      {"the profile alone", [&] {
         data().playerData.player.playerLevel = 2;
         data().playerData.SaveData();
       }},
  };
  int cuts = 0, restarts = 0, failures = 0;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // The change once without a cut: how many operations it makes, and the state after it.
    auto whole = base->Copy();
    StartOn(whole);
    whole->ClearEvents();
    change.apply();
    Step();
    const std::size_t operations = whole->events().size();
    ASSERT_GT(operations, 0u);
    StartOn(whole->AfterPowerLoss());  // all of it is on disk once the frame is over
    const State after = Now();
    ASSERT_NE(after, before);
    EXPECT_EQ(engine().log().ErrorCount(), 0u);

    for (std::size_t cut = 0; cut <= operations; ++cut) {
      ++cuts;
      auto fs = base->Copy();
      StartOn(fs);
      fs->ClearEvents();
      fs->CutPowerAt(cut);
      change.apply();
      Step();
      // The disk may have written any prefix of the directory changes not yet flushed.
      for (std::size_t extra = 0; extra <= fs->UnsyncedChanges(); ++extra) {
        ++restarts;
        StartOn(fs->AfterPowerLoss(extra));
        const State found = Now();
        const bool ok = (found == before || found == after) && engine().log().ErrorCount() == 0;
        if (!ok) {
          ++failures;
          ADD_FAILURE() << "cut before operation " << cut << " of " << operations << ", " << extra
                        << " unflushed changes kept: " << Show(found) << " (before: " << Show(before)
                        << "; after: " << Show(after) << "); errors: " << engine().log().ErrorCount();
        }
      }
    }
  }
  std::printf("power loss: %d cut points, %d restarts, failures: %d\n", cuts, restarts, failures);
}

}  // namespace
}  // namespace mf

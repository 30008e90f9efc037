// The power goes at every point of a save: the next start must find the state from before
// the change or the state after it, every file readable, nothing in between: no coins spent
// without what they bought, no experience paid without its coins. Run twice: with directory
// flushes that make every earlier change durable, and under strict POSIX rules, where a
// directory's unflushed entries are lost with it, each directory on its own.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "content/scenes.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "gameplay/mission_controller/game_play.h"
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
  int coins = 0, diamonds = 0;
  bool secondAnimalOwned = false;
  int level = 0, experience = 0, healthLevel = 0;
  bool firstSkillOwned = false, secondMissionOpen = false;
  friend bool operator==(const State&, const State&) = default;
};

std::string Show(const State& s) {
  return std::to_string(s.coins) + " coins, " + std::to_string(s.diamonds) + " diamonds, animal 1 " +
         (s.secondAnimalOwned ? "owned" : "not owned") + ", level " + std::to_string(s.level) + ", " +
         std::to_string(s.experience) + " xp, health level " + std::to_string(s.healthLevel) + ", skill 0 " +
         (s.firstSkillOwned ? "owned" : "not owned") + ", mission 2 " + (s.secondMissionOpen ? "open" : "locked");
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
    const Player& p = data().playerData.player;
    return {GlobalValue::TotalCoins(),
            GlobalValue::TotalDiamonds(),
            data().charactersData.characters[1].unlock,
            p.playerLevel,
            p.currentXP,
            p.currHealthCount,
            !p.skills.empty() && p.skills[0].unlock,
            missions.size() > 1 && missions[1].unlock};
  }
  void OpenSelectionTab(const char* tab) {
    Click("Play");
    Step(2);
    if (tab) {
      Click(tab);
      Step();
    }
  }
  GamePlay& IntoGameplay() {
    EXPECT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
    Step();
    return *engine().FindObjectOfType<GamePlay>();
  }
};

TEST_F(PowerLossTest, EveryCutLeavesTheOldStateOrTheNewOne) {
  struct Change {
    const char* name;
    std::function<void()> prepare;  // before the power may go
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a purchase: coins, the roster and the profile as one", [] {}, [&] {
         SaveBatch batch(engine());
         Wallet().SetCoin(Wallet().Coin() - 500);
         data().charactersData.characters[1].unlock = true;
         data().charactersData.SaveCharacterData();
         data().playerData.player.playerLevel = 2;
         data().playerData.SaveData();
         data().mapsData.maps[0].missionGroups[0].missions[1].unlock = true;
         data().mapsData.SaveGame("");
       }},
      {"coins alone, at the end of the frame", [] {}, [&] { Wallet().SetCoin(Wallet().Coin() - 500); }},
      {"the profile alone", [] {}, [&] {
         data().playerData.player.playerLevel = 2;
         data().playerData.SaveData();
       }},
      {"an animal bought for coins", [&] {
         OpenSelectionTab(nullptr);
         Click("RightClick");
         Step();
       },
       [&] { Click("btnBuyWithCoins"); }},
      {"a health upgrade", [&] { OpenSelectionTab("TopButtonsClick1"); },
       [&] { Click("PlayerHealthManager/btnPlus"); }},
      {"a skill", [&] { OpenSelectionTab("TopButtonsClick2"); }, [&] { Click("btnBuySkill"); }},
      {"a survival payout (3 kills)", [&] { IntoGameplay(); }, [&] {
         GamePlay& game = *engine().FindObjectOfType<GamePlay>();
         for (int kill = 0; kill < 3; ++kill) game.Totalkills();
         game.LevelSystem();
       }},
      {"the Double reward", [&] { IntoGameplay(); }, [&] {
         GamePlay& game = *engine().FindObjectOfType<GamePlay>();
         game.Gold = 100;
         game.RewardXp = 60;
         game.doubreard();
       }},
  };
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict POSIX directories" : "ordered directory flushes");
    // A player who has played one run, with coins and diamonds to spend.
    auto base = std::make_shared<RecordingFileSystem>();
    base->SetStrictDirectories(strict);
    StartOn(base);
    Wallet().SetCoin(20000);
    engine().Find("ScreenManager")->GetComponent<DiamondManager>()->SetDiamond(100);
    engine().Quit();
    base = base->Copy();

    int cuts = 0, restarts = 0, failures = 0;
    for (const Change& change : changes) {
      SCOPED_TRACE(change.name);
      auto begin = [&](std::shared_ptr<RecordingFileSystem> fs) {
        StartOn(fs);
        change.prepare();
        Step();
        fs->ClearEvents();
      };
      auto first = base->Copy();
      begin(first);
      StartOn(first->Copy());
      const State before = Now();
      // The change once without a cut: how many operations it makes, and the state after it.
      auto whole = base->Copy();
      begin(whole);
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
        begin(fs);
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
    std::printf("power loss%s: %zu changes, %d cut points, %d restarts, failures: %d\n",
                strict ? " (strict POSIX directories)" : "", std::size(changes), cuts, restarts, failures);
  }
}

}  // namespace
}  // namespace mf

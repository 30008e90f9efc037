#pragma once

// What the save proofs share: the player's state as a start of the game reads it back, and
// the changes a player makes that move currency together with what it pays for.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "gameplay/mission_controller/game_play.h"
#include "menus/menu_fixture.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/save_batch.h"
#include "support/recording_file_system.h"

namespace mf::testing {

// What the player has, as the game reads it back at start-up.
struct PlayerState {
  int coins = 0, diamonds = 0;
  bool secondAnimalOwned = false;
  int level = 0, experience = 0, healthLevel = 0;
  bool firstSkillOwned = false, secondMissionOpen = false;
  friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

inline std::string Show(const PlayerState& s) {
  return std::to_string(s.coins) + " coins, " + std::to_string(s.diamonds) + " diamonds, animal 1 " +
         (s.secondAnimalOwned ? "owned" : "not owned") + ", level " + std::to_string(s.level) + ", " +
         std::to_string(s.experience) + " xp, health level " + std::to_string(s.healthLevel) + ", skill 0 " +
         (s.firstSkillOwned ? "owned" : "not owned") + ", mission 2 " + (s.secondMissionOpen ? "open" : "locked");
}

class SaveProofTest : public ShippedGameTest {
 protected:
  // A start of the game into the menu scene over `fs`, and its first frame.
  void StartOn(std::shared_ptr<RecordingFileSystem> fs) {
    UseFileSystem(std::move(fs));
    Restart();
    Start();
  }
  CoinManager& Wallet() { return *engine().Find("ScreenManager")->GetComponent<CoinManager>(); }
  PlayerState Now() {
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

  struct Change {
    const char* name;
    std::function<void()> prepare;  // before the change: opens the screen it is made on
    std::function<void()> apply;
  };
  // A player who has played one run, with coins and diamonds to spend, on `fs`.
  void SeedPlayer(const std::shared_ptr<RecordingFileSystem>& fs) {
    StartOn(fs);
    Wallet().SetCoin(20000);
    engine().Find("ScreenManager")->GetComponent<DiamondManager>()->SetDiamond(100);
    engine().Quit();
  }
  std::vector<Change> Changes() {
    return {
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
  }
};

}  // namespace mf::testing

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/animal_selection_content.h"
#include "content/game_data_content.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/player_data_manager.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/automation.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/text.h"
#include "support/engine_fixture.h"

namespace mf::testing {

// The menu scene's standing objects around the shop screens: the screen holder with the two
// wallets, the profile manager, the sound player and the screen creator, over the authored
// data and the shop's templates. The other menu screens are empty stand-ins so a test can
// see which one was opened.
class ShopTest : public EngineTest {
 protected:
  static constexpr const char* kClick = "Click_Other";

  ShopTest() { Stage(); }

  // Rebuilds the stage in a fresh engine over the same data directory (a second run).
  void NextRun() {
    engine().Quit();
    Restart();
    Stage();
  }

  // A new player's 2000 coins, unless this data directory already holds a balance.
  void Stage() {
    InstallAuthoredData(engine());
    RegisterAnimalSelectionTemplates(engine());
    for (const char* name : {"menuObj", "winMapSelection", "winSettings", "winLoading"}) {
      engine().templates().Register(name, [](GameObject&) {});
    }
    if (!engine().prefs().HasKey("TotalCoins")) engine().prefs().SetInt("TotalCoins", 2000);
    engine().Build([&] {
      GameObject& holder = engine().CreateGameObject("ScreenManager");
      holder.AddComponent<ScreenManager>();
      holder.AddComponent<CoinManager>();
      holder.AddComponent<DiamondManager>();
      engine().CreateGameObject("PlayerDataManager").AddComponent<PlayerDataManager>().playerData =
          &data().playerData;

      GameObject& sound = engine().CreateGameObject("SoundManager");
      auto& player = sound.AddComponent<SoundManager>();
      player.audiosource = &sound.AddComponent<AudioSource>();
      player.ButtonSounds = {{0, "Click_Play"}, {1, kClick}, {2, "Click_Store"}};

      auto& ui = engine().CreateGameObject("UIManager").AddComponent<UIManager>();
      ui.winTopPanel = kTopPanelTemplate;
      ui.characterSelectionObj = kCharacterSelectionTemplate;
      ui.menuObj = "menuObj";
      ui.winMapSelection = "winMapSelection";
      ui.winLoading = "winLoading";
      ui.cam = &engine().CreateGameObject("cam");
    });
    // UIManager's first frame opens the main menu; leave it, as its Play would.
    Step();
    for (GameObject* menu : ui().FindAll("menuObj")) engine().Destroy(menu);
    Step();
  }

  // The screen as UIManager opens it (top panel first), after its first frame.
  void OpenSelection() {
    UIManager::Instance()->InitCharacterSelection();
    Step();
  }

  GameData& data() { return engine().Service<GameData>(); }
  // Made afresh for each call: NextRun() replaces the engine.
  Automation ui() { return Automation(engine()); }
  CoinManager& coins() { return *engine().Find("ScreenManager")->GetComponent<CoinManager>(); }
  DiamondManager& diamonds() {
    return *engine().Find("ScreenManager")->GetComponent<DiamondManager>();
  }
  Screens shownScreen() {
    return engine().Find("ScreenManager")->GetComponent<ScreenManager>()->screens;
  }

  // Clicks and then runs the frame, as a player's click would be followed by one.
  void Click(const std::string& path) {
    const Status done = ui().Click(path);
    ASSERT_TRUE(done.ok()) << done.error();
    Step();
  }
  std::string Read(const std::string& path) {
    const auto text = ui().ReadText(path);
    return text.ok() ? *text : "<" + text.error() + ">";
  }
  bool Shown(const std::string& path) {
    const auto active = ui().IsActive(path);
    return active.ok() && *active;
  }
  std::size_t Count(const std::string& path) { return ui().FindAll(path).size(); }
  // How many button sounds of `clip` have been played.
  int Sounds(const std::string& clip) {
    int n = 0;
    for (const AudioPlay& play : SoundManager::Instence->audiosource->plays())
      n += play.clip == clip;
    return n;
  }
  bool Logged(const std::string& line) {
    for (const LogLine& l : engine().log().lines()) {
      if (l.text == line) return true;
    }
    return false;
  }
};

}  // namespace mf::testing

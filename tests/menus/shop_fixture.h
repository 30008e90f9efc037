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
#include "menus/menu_fixture.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/automation.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/text.h"

namespace mf::testing {

// The menu scene's standing objects around the shop screens: the screen holder with the two
// wallets, the profile manager, the sound player and the screen creator, over the authored
// data and the shop's templates. The other menu screens are empty stand-ins so a test can
// see which one was opened.
class ShopTest : public UiTest {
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

  CoinManager& coins() { return *engine().Find("ScreenManager")->GetComponent<CoinManager>(); }
  DiamondManager& diamonds() {
    return *engine().Find("ScreenManager")->GetComponent<DiamondManager>();
  }
  Screens shownScreen() {
    return engine().Find("ScreenManager")->GetComponent<ScreenManager>()->screens;
  }
};

}  // namespace mf::testing

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "data/game_data.h"
#include "data/navigator.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/button.h"
#include "support/engine_fixture.h"

namespace mf::testing {

// What a menu test reads and does through the automation layer, as the console would.
class UiTest : public EngineTest {
 protected:
  // Made afresh for each call: Restart() replaces the engine.
  Automation ui() { return Automation(engine()); }
  GameData& data() { return engine().Service<GameData>(); }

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
  // The button sounds played so far, by clip, with the volume each was heard at.
  const std::vector<AudioPlay>& ButtonPlays() { return SoundManager::Instence->audiosource->plays(); }
  // How many button sounds of `clip` have been played.
  int Sounds(const std::string& clip) {
    int n = 0;
    for (const AudioPlay& play : ButtonPlays()) n += play.clip == clip;
    return n;
  }
  bool Logged(const std::string& line) {
    for (const LogLine& l : engine().log().lines()) {
      if (l.text == line) return true;
    }
    return false;
  }
};

// The game as it ships, started straight into the menu scene by Start().
class ShippedGameTest : public UiTest {
 protected:
  // A start of the game into the menu scene, and its first frame.
  void Start() {
    RegisterGame(engine());
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kMainMenuScene));
    Step();
  }
  // Quits and starts again over the same data directory.
  void NextRun() {
    engine().Quit();
    Restart();
    Start();
  }
};

// The game as it ships, started straight into the menu scene and run for its first frame
// (a new player: the first-run set-up has seeded 2000 coins and volumes of 1).
class MenuTest : public ShippedGameTest {
 protected:
  MenuTest() { Start(); }

  EventHandlerMaps& navigator() { return *EventHandlerMaps::Instance(); }
  Screens shownScreen() { return ScreenManager::Instance()->screens; }
  bool Clickable(const std::string& path) {
    GameObject* o = engine().Find(path);
    const Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->interactable && o->activeInHierarchy();
  }
};

}  // namespace mf::testing

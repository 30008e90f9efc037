#pragma once

#include <gtest/gtest.h>

#include <string>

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

// The game as it ships, started straight into the menu scene and run for its first frame
// (a new player: the first-run set-up has seeded 2000 coins and volumes of 1).
class MenuTest : public EngineTest {
 protected:
  MenuTest() { Start(); }

  void Start() {
    RegisterGame(engine());
    EXPECT_TRUE(EngineHost::LoadSceneNow(engine(), kMainMenuScene));
    Step();
  }
  // Quits and starts again over the same data directory.
  void NextRun() {
    engine().Quit();
    Restart();
    Start();
  }

  GameData& data() { return engine().Service<GameData>(); }
  EventHandlerMaps& navigator() { return *EventHandlerMaps::Instance(); }
  Screens shownScreen() { return ScreenManager::Instance()->screens; }
  Automation ui() { return Automation(engine()); }

  // Clicks and then runs the frame, as a player's click would be followed by one.
  void Click(const std::string& path) {
    const Status done = ui().Click(path);
    ASSERT_TRUE(done.ok()) << done.error();
    Step();
  }
  bool Clickable(const std::string& path) {
    GameObject* o = engine().Find(path);
    const Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->interactable && o->activeInHierarchy();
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

}  // namespace mf::testing

/*
 * Connects the game to an engine: authored data is installed first, so it is in place before any
 * of the three registered scene builders runs.
 */
#include "content/scenes.h"

#include "content/game_data_content.h"
#include "content/links_content.h"

#include "platform/engine/engine.h"

namespace mf {

void RegisterGame(Engine& engine) {
  InstallAuthoredData(engine);
  engine.application().SetIdentifier(kApplicationIdentifier);
  auto& scenes = engine.scenes();
  scenes.Register(kSplashScene, 0, BuildSplashScene);
  scenes.Register(kMainMenuScene, 1, BuildMainMenuScene);
  scenes.Register(kGamePlayScene, 2, BuildGamePlayScene);
}

}  // namespace mf

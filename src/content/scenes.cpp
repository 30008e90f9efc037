#include "content/scenes.h"

#include "platform/engine/engine.h"

namespace mf {

void RegisterGame(Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.Register(kSplashScene, 0, BuildSplashScene);
  scenes.Register(kMainMenuScene, 1, BuildMainMenuScene);
  scenes.Register(kGamePlayScene, 2, BuildGamePlayScene);
}

}  // namespace mf

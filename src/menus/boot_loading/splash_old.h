#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace mf {

// The plain splash: waits a frame and 6.8 game seconds, then loads nextSceneToLoad in the
// background with activation allowed at once. No privacy panel, no ad.
class Splash_old : public Component {
 public:
  std::string nextSceneToLoad = "MainMenu";

  void Start() override;

 private:
  Routine Load();
};

}  // namespace mf

#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace mf {

class Slider;

// The loading screen: asks for the medium rectangle and an interstitial, loads
// nextSceneToLoad in the background and, after 5 game seconds, fills the bar with the
// load's progress and lets the scene activate once it reaches 90 %.
class Loading : public Component {
 public:
  Ref<Slider> loadingSlider;  // 0..100
  std::string nextSceneToLoad = "MainMenu";

  void Start() override;
  // Destroys the loading screen (scene activation removes it anyway).
  void Dispose();

 private:
  Routine Load();
};

}  // namespace mf

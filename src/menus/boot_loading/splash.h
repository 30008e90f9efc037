#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace mf {

class AsyncOperation;
class GameObject;

// The boot scene's splash: 5 seconds of splash, then the privacy panel, which stays until
// the player accepts (LoadScene), opens the policy (PrivacyLink) or quits (GameQuit).
// Accepting shows an app-open ad on the way to SceneName, loaded in the background.
class Splash : public Component {
 public:
  std::string SceneName;            // the scene to load; set by the scene
  Ref<GameObject> PrivacypolicyBg;  // the privacy panel
  Ref<GameObject> SplashBg;         // the picture shown while loading
  std::shared_ptr<AsyncOperation> asyn;  // the running load
  std::string privacyPolicyLink;    // the privacy policy's web page; set by the scene

  // Starts the 5 game-second wait for the privacy panel.
  void Start() override;

  // Stores "GameStarter" = "true" and starts loading SceneName (once).
  void LoadScene();
  // Opens the privacy policy page.
  void PrivacyLink();
  // Quits the application.
  void GameQuit();

 private:
  Routine ShowPrivacyPanel();
  // Time scale 1, splash on, panel off; 1 real s; app-open ad; 1 real s; background load
  // held at 90 %; 0.5 game s; activation allowed.
  Routine LoadingRoutine(std::string scene);
  bool loading_ = false;
};

}  // namespace mf

#include "menus/boot_loading/splash_old.h"

#include "platform/engine/engine.h"

namespace mf {

void Splash_old::Start() { StartRoutine(Load()); }

Routine Splash_old::Load() {
  co_await NextFrame{};
  co_await WaitForSeconds{6.8};
  engine().scenes().LoadSceneAsync(nextSceneToLoad);  // activates as soon as it is loaded
  co_await NextFrame{};
}

}  // namespace mf

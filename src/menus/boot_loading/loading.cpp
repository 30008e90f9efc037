/*
 * Runs the loading screen as one routine started on the first frame, with ads first and then a
 * background load that may not activate early.
 */
#include "menus/boot_loading/loading.h"

#include <memory>

#include "ads/ad_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/slider.h"

namespace mf {

void Loading::Start() { StartRoutine(Load()); }

void Loading::Dispose() { engine().Destroy(&gameObject()); }

Routine Loading::Load() {
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) {
    ads->ShowRectangle();
    ads->ShowInterStitial();
  }
  std::shared_ptr<AsyncOperation> load = engine().scenes().LoadSceneAsync(nextSceneToLoad);
  if (!load) co_return;  // an unknown scene, already logged
  load->allowSceneActivation = false;
  co_await WaitForSeconds{5};
  while (!load->isDone()) {
    if (Slider* bar = loadingSlider.get()) bar->SetValue(load->progress() * 100);
    // A held load stays at 0.9, so waiting for isDone without this release would never end.
    if (load->progress() >= 0.9f) load->allowSceneActivation = true;
    co_await NextFrame{};
  }
}

}  // namespace mf

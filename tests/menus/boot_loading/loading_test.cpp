/*
 * Runs the loading screen and the older splash against a simulated load of chosen length, and
 * checks when the target scene takes over. The tests advance the clock to just before and just
 * after an expected moment and compare the active scene. The bar's values are recorded in the
 * fixture, so they can still be read once the screen is gone with its scene.
 */
#include "menus/boot_loading/loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "menus/boot_loading/splash_old.h"
#include "platform/engine/slider.h"
#include "platform/engine/engine_host.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

// A loading screen over two bare scenes: the one it stands in and the one it loads.
class LoadingTest : public testing::EngineTest {
 protected:
  LoadingTest() {
    engine().scenes().Register("Here", 1, [](Engine&) {});
    engine().scenes().Register("There", 2, [](Engine& e) { e.CreateGameObject("ThereMarker"); });
    EngineHost::LoadSceneNow(engine(), "Here");
  }
  void Open(double loadSeconds) {
    engine().scenes().simulatedLoadSeconds = loadSeconds;
    engine().Build([&] {
      GameObject& root = engine().CreateGameObject("winLoading");
      auto& loading = root.AddComponent<Loading>();
      loading.nextSceneToLoad = "There";
      auto& bar = engine().CreateGameObject("loadingSlider", &root).AddComponent<Slider>();
      bar.maxValue = 100;
      // Records each change, which shows the bar's whole course and not just its last value.
      bar.onValueChanged.Add([this](float v) { bar_.push_back(v); });
      loading.loadingSlider = &bar;
    });
  }
  const std::string& scene() { return engine().scenes().activeScene().name; }
  std::vector<float> bar_;
};

TEST_F(LoadingTest, ALoadReadyWhenTheWaitEndsActivatesAtTheFirstCheck) {
  // The load is done after 0.5 seconds, but the wait lasts 5: at 4.95 nothing has moved, at 5.05
  // the scene has changed.
  Open(0.5);
  Run(4.95);
  EXPECT_EQ(scene(), "Here");
  EXPECT_TRUE(bar_.empty());  // the bar stands still for the first 5 seconds
  Run(0.1);
  EXPECT_EQ(scene(), "There");
  ASSERT_EQ(bar_.size(), 1u);
  EXPECT_GE(bar_.back(), 90);
}

TEST_F(LoadingTest, ASlowLoadFillsTheBarUntilNinetyAndThenActivates) {
  Open(8);
  Run(6);
  EXPECT_EQ(scene(), "Here");
  ASSERT_FALSE(bar_.empty());
  EXPECT_LT(bar_.back(), 90);
  // Equal neighbours pass; a step backwards fails.
  EXPECT_TRUE(std::is_sorted(bar_.begin(), bar_.end()));
  // Reaches 8.2 seconds, just past the 8 the load takes.
  Run(2.2);
  EXPECT_EQ(scene(), "There");
  EXPECT_GE(bar_.back(), 90);
}

TEST_F(LoadingTest, TheOldSplashLoadsAfterItsWait) {
  engine().scenes().simulatedLoadSeconds = 0.5;
  engine().CreateGameObject("Splash_old").AddComponent<Splash_old>().nextSceneToLoad = "There";
  // Brackets the change between 6.8 and 7.6 seconds.
  Run(6.8);
  EXPECT_EQ(scene(), "Here");
  Run(0.8);
  EXPECT_EQ(scene(), "There");
}

}  // namespace
}  // namespace mf

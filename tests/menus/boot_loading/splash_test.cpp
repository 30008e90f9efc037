/*
 * Plays the boot scene from the splash through the privacy panel to the main menu, or to quitting.
 * Time drives most of it: the panel appears after five seconds and then waits for an answer.
 * Accepting leads to an ad, then to a load that is held back at first, then to the menu.
 */
#include "menus/boot_loading/splash.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "menus/menu_fixture.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/engine_host.h"

namespace mf {
namespace {

// The game started as a player starts it: the boot scene with the splash.
class SplashTest : public testing::EngineTest {
 protected:
  SplashTest() {
    RegisterGame(engine());
    EXPECT_TRUE(EngineHost::LoadSceneNow(engine(), kSplashScene));
  }
  Splash& splash() { return *engine().FindObjectOfType<Splash>(); }
  // An object that does not exist counts as not shown, and so does one under an inactive parent.
  bool Shown(const char* name) {
    GameObject* o = engine().Find(name);
    return o && o->activeInHierarchy();
  }
  void Click(const char* name) { ASSERT_TRUE(Automation(engine()).Click(name).ok()) << name; }
  int AppOpenShows() { return engine().Service<AdServices>().simulation().ShowCount(SimulatedFormat::AppOpen); }
  const std::string& scene() { return engine().scenes().activeScene().name; }
};

TEST_F(SplashTest, ThePrivacyPanelComesAfterFiveSecondsAndWaits) {
  Run(4.9);
  EXPECT_FALSE(Shown("PrivacypolicyBg"));
  EXPECT_TRUE(Shown("SplashBg"));
  Run(0.2);
  EXPECT_TRUE(Shown("PrivacypolicyBg"));
  // The panel has no timeout: half a minute later no load has begun.
  Run(30);
  EXPECT_EQ(scene(), kSplashScene);
  EXPECT_FALSE(splash().asyn);
  EXPECT_EQ(engine().prefs().GetString("GameStarter"), "");
}

TEST_F(SplashTest, AcceptingShowsTheAppOpenAdAndThenLoadsTheMenu) {
  Run(5.1);
  // At this scale a wait of one scaled second would last 1000 real ones; accepting must set the
  // scale back to 1.
  engine().time().SetTimeScale(0.001f);  // a slowed clock does not hold the way out
  Click("LoadScene");
  EXPECT_EQ(engine().prefs().GetString("GameStarter"), "true");
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
  EXPECT_FALSE(Shown("PrivacypolicyBg"));
  EXPECT_TRUE(Shown("SplashBg"));

  // The steps add up from the click: no ad at 0.95 seconds, one at 1.05, a load held back at 2.05,
  // the menu by 4.05.
  const int before = AppOpenShows();
  Run(0.95);
  EXPECT_EQ(AppOpenShows(), before);
  Run(0.1);
  EXPECT_EQ(AppOpenShows(), before + 1);
  EXPECT_FALSE(splash().asyn);
  Run(1);
  ASSERT_TRUE(splash().asyn);
  EXPECT_FALSE(splash().asyn->allowSceneActivation);
  Run(2);
  EXPECT_EQ(scene(), kMainMenuScene);
  EXPECT_EQ(engine().scenes().activeScene().buildIndex, 1);
}

TEST_F(SplashTest, QuitLeavesWithoutLoadingAndTheLinkOpensThePolicy) {
  Run(5.1);
  Click("PrivacyLink");
  ASSERT_EQ(engine().application().openedUrls().size(), 1u);
  EXPECT_EQ(engine().application().openedUrls()[0], splash().privacyPolicyLink);
  EXPECT_TRUE(Shown("PrivacypolicyBg"));

  Click("GameQuit");
  EXPECT_TRUE(engine().application().quitRequested());
  // Longer than the way to the menu takes after accepting, so a load started by mistake would
  // show.
  Run(5);
  EXPECT_FALSE(splash().asyn);
  EXPECT_EQ(engine().prefs().GetString("GameStarter"), "");
}

}  // namespace
}  // namespace mf

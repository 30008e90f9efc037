#include <gtest/gtest.h>

#include "ads/gdpr_script.h"
#include "ads_fixture.h"
#include "content/scenes.h"

namespace mf {
namespace {

using testing::AdsTest;

TEST_F(AdsTest, TheSplashSceneHoldsTheManagerThatOutlivesEveryLoadUntilTheNextSplash) {
  // The real Splash scene between two stand-in scenes, so that only the ad objects are in play.
  engine().scenes().Register(kSplashScene, 0, BuildSplashScene);
  engine().scenes().Register(kMainMenuScene, 1, [](Engine& e) { e.CreateGameObject("menu"); });
  engine().scenes().Register(kGamePlayScene, 2, [](Engine& e) { e.CreateGameObject("world"); });
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kSplashScene));
  GameObject* adsObject = engine().Find("AdsAdmob");
  ASSERT_NE(adsObject, nullptr);
  ASSERT_NE(engine().Find("GDPRScript"), nullptr);
  EXPECT_NE(engine().Find("GDPRScript")->GetComponent<GDPRScript>(), nullptr);
  Ref<AdsAdmob> first(adsObject->GetComponent<AdsAdmob>());
  EXPECT_EQ(AdsAdmob::Instance, first);
  EXPECT_FALSE(first->SimplerBanner_ID.empty());
  EXPECT_EQ(first->videoPlacement, "Interstitial_Android");
  Run(AdsTest::kStartUpSeconds);
  EXPECT_TRUE(first->AdsInit);

  engine().scenes().LoadScene(kMainMenuScene);
  Step();
  EXPECT_EQ(engine().Find("GDPRScript"), nullptr);
  EXPECT_EQ(AdsAdmob::Instance, first);
  // Its delayed calls belong to it and outlive the scene that asked for them.
  first->ShowRewardedAd();
  engine().scenes().LoadScene(kGamePlayScene);
  Run(1);
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Rewarded), 1);

  engine().scenes().LoadScene(kSplashScene);
  Step();
  ASSERT_TRUE(AdsAdmob::Instance);
  EXPECT_NE(AdsAdmob::Instance, first);
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(engine().FindObjectsOfType<AdsAdmob>().size(), 1u);
}

}  // namespace
}  // namespace mf

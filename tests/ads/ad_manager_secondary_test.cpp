/*
 * Tests the secondary ad service that stands in for the primary one: its start-up, its loads and
 * shows, and the manager callbacks that report how a show ended. Outcomes are chosen through the
 * simulator's settings or by calling a callback directly, and are checked in the log, the load and
 * show counts, CanLoadAd and the engine's time scale. The time scale matters because a show can
 * begin while the game is paused, and the value from that moment has to come back when the ad
 * closes.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace mf {
namespace {

using testing::AdsTest;

// The start-up makes the first interstitial load, so a reload brings the count to 2. Completed and
// failed shows reload once, while a skipped show leaves the count at 1.
TEST_F(AdsTest, ASecondaryInterstitialReloadsOnceWhenCompletedOrFailedAndSkippedDoesNot) {
  const struct {
    const char* name;
    SimulatedShowOutcome outcome;
    bool reloads;
    bool canLoadAdAfter;
    float timeScaleAfter;
  } cases[] = {
      // A completion puts back the time scale of the pause window the show began under.
      {"completed", SimulatedShowOutcome::Completed, true, true, 0.001f},
      {"skipped", SimulatedShowOutcome::Skipped, false, true, 0.001f},
      // A failure reloads through CanLoadAd, which it clears, and leaves time alone.
      {"failed", SimulatedShowOutcome::Failed, true, false, 0.001f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AdsAdmob& ads = StartedManager();
    ASSERT_EQ(sim().LoadCount(SimulatedFormat::SecondaryInterstitial), 1);
    sim().settings.secondaryShow = c.outcome;
    // Must come before the show, because the scale in force when the show begins is the one put
    // back at its end.
    engine().time().SetTimeScale(0.001f);  // a pause window is open

    ads.ShowSecondaryInterstitial();
    EXPECT_TRUE(ads.CanLoadAd);
    Step();
    // Makes the current scale differ from the one at the start of the show. Without this change a
    // close that restored nothing would pass as well.
    engine().time().SetTimeScale(1);  // something resumes the game behind the ad
    // A failed show never gets as far as a start line or a screen to close, so its row goes
    // straight on to the callback's effects.
    if (c.outcome != SimulatedShowOutcome::Failed) {
      EXPECT_TRUE(Logged("OnSecondaryAdsShowStart: Interstitial_Android"));
      ASSERT_TRUE(OnScreen("secondary-interstitial"));
      ASSERT_TRUE(sim().CloseTop());
    }
    Run(1);
    EXPECT_EQ(sim().LoadCount(SimulatedFormat::SecondaryInterstitial), c.reloads ? 2 : 1);
    EXPECT_EQ(LogCount("Inter Completed And Loaded Again"), c.reloads ? 1 : 0);
    EXPECT_EQ(ads.CanLoadAd, c.canLoadAdAfter);
    if (c.outcome == SimulatedShowOutcome::Failed) {
      // A failure does not touch time, so the scale stays at the 1 set after the show was asked
      // for.
      EXPECT_EQ(engine().time().timeScale(), 1.0f);
    } else {
      EXPECT_EQ(engine().time().timeScale(), c.timeScaleAfter);
    }
  }
}

// Calls the callbacks directly, so placement and state can be combined freely without a real show.
TEST_F(AdsTest, ACompletionLogsItsStateAndOnlyTheInterstitialPlacementReloads) {
  AdsAdmob& ads = StartedManager();
  engine().time().SetTimeScale(0.001f);
  ads.OnSecondaryAdsShowComplete("Rewarded_Android", ShowCompletionState::Completed);
  EXPECT_TRUE(Logged("OnSecondaryAdsShowComplete COMPLETED"));
  // No show has begun under this manager, so there is no earlier scale to return to and the
  // completion sets 1.
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
  ads.OnSecondaryAdsShowComplete("Interstitial_Android", ShowCompletionState::Unknown);
  EXPECT_TRUE(Logged("OnSecondaryAdsShowComplete UNKNOWN"));
  // Neither call reloaded: the first had the wrong placement and the second the right placement
  // but not the Completed state. Both conditions are needed.
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::SecondaryInterstitial), 1);
  // A failure of another placement leaves CanLoadAd for the interstitial.
  ads.CanLoadAd = true;
  ads.OnSecondaryAdsShowFailure("Rewarded_Android", SecondaryShowError::NotReady, "not ready");
  EXPECT_TRUE(ads.CanLoadAd);
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::SecondaryInterstitial), 1);
}

// Tests both sides of the memory limit: 1024 MB is refused and 1025 MB is accepted.
TEST_F(AdsTest, TheSecondaryIsUsedOnlyAbove1024Megabytes) {
  for (const int memory : {1024, 1025}) {
    SCOPED_TRACE(memory);
    Restart();
    engine().device().SetSystemMemorySize(memory);
    AdsAdmob& ads = StartedManager();
    const bool used = memory > 1024;
    // The service is started either way; nothing is loaded or shown at 1024 MB.
    EXPECT_TRUE(services().secondary().IsInitialized());
    // The start-up loads only the secondary interstitial, so the rewarded and banner ads are asked
    // for here.
    ads.LoadRewardedAd();
    ads.LoadBannerAd();
    Run(1);
    ads.ShowSecondaryInterstitial();
    ads.ShowSecondaryRewardedVideo();
    Run(1);
    EXPECT_EQ(sim().LoadCount(SimulatedFormat::SecondaryInterstitial), used ? 1 : 0);
    EXPECT_EQ(sim().LoadCount(SimulatedFormat::SecondaryRewarded), used ? 1 : 0);
    EXPECT_EQ(sim().LoadCount(SimulatedFormat::SecondaryBanner), used ? 1 : 0);
    EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryInterstitial), used ? 1 : 0);
    EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryRewarded), used ? 1 : 0);
    EXPECT_EQ(ads.CanLoadAd, used);
    EXPECT_EQ(sim().secondary.bannerPosition.has_value(), used);
    EXPECT_EQ(BannerVisible(SimulatedFormat::SecondaryBanner), used);
    if (used) {
      EXPECT_EQ(*sim().secondary.bannerPosition, SecondaryBannerPosition::BottomCenter);
      // The interstitial and the rewarded ad; the banner is visible too but is not counted among
      // these.
      EXPECT_EQ(sim().OnScreen().size(), 2u);  // both placements were loaded
    }
  }
}

TEST_F(AdsTest, SecondaryFailuresAreLoggedAndServiceExceptionsCaught) {
  sim().settings.noFill.insert(SimulatedFormat::SecondaryInterstitial);
  AdsAdmob& ads = StartedManager();
  EXPECT_TRUE(Logged("Secondary ads initialization complete."));
  EXPECT_TRUE(Logged("Error showing Ad Unit Interstitial_Android: NO_FILL - No fill"));

  // The service refuses an empty placement by throwing; the manager carries on.
  ads.videoPlacement.clear();
  ads.rewardedVideoPlacement.clear();
  ads.bannerPlacement.clear();
  ads.ShowSecondaryInterstitial();
  // The exception text follows the prefix directly, with no space between them.
  EXPECT_TRUE(Logged("Exception Generatedplacement id is empty"));
  ads.ShowSecondaryRewardedVideo();
  EXPECT_EQ(LogCount("Exception Generated"), 2);
  ads.LoadSecondaryInterstitialAd();
  ads.LoadRewardedAd();
  ads.LoadBannerAd();
  Run(1);
  // The count stays at the two lines from the shows, so the three loads with an empty placement
  // log no exception.
  EXPECT_EQ(LogCount("Exception Generated"), 2);
}

// The scale to restore and the handling of the completion must outlive the manager that asked for
// the show. If they went with it, the game would stay at 0.001 after the ad closed.
TEST_F(AdsTest, AShowOnScreenWhenItsManagerIsReplacedStillRestoresTheTimeScale) {
  StartedManager();
  engine().time().SetTimeScale(1);
  AdsAdmob::Instance->ShowSecondaryInterstitial();
  Step();
  ASSERT_TRUE(OnScreen("secondary-interstitial"));
  engine().time().SetTimeScale(0.001f);  // the ad's own pause while it plays

  AdsAdmob& second = AddManager();  // the next scene's copy replaces the first
  // The first manager is destroyed at the end of this frame, so the ad closes with only the second
  // one left.
  Step();
  ASSERT_EQ(AdsAdmob::Instance.get(), &second);
  ASSERT_TRUE(sim().CloseTop());
  Run(1);
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
  EXPECT_TRUE(Logged("OnSecondaryAdsShowComplete COMPLETED"));
}

TEST_F(AdsTest, ASecondaryStartUpThatThrowsIsCaughtAndLogged) {
  sim().settings.secondaryInitThrows = true;
  AdsAdmob& ads = StartedManager();  // the loading routine reaches the secondary start-up
  EXPECT_TRUE(Logged("Exception Generatedthe service is not set up"));
  // The exception stops at the secondary start-up and does not undo the primary's.
  EXPECT_TRUE(ads.AdsInit);
  EXPECT_FALSE(services().secondary().IsInitialized());
}

TEST_F(AdsTest, ASecondaryStartUpFailureIsLogged) {
  sim().settings.init = SimulatedInit::Fail;
  AdsAdmob& ads = AddManager();
  Run(kStartUpSeconds);
  EXPECT_FALSE(ads.AdsInit);  // the primary never answered
  // With the primary silent the manager has not started the secondary by itself, so the test asks
  // directly. The same Fail setting makes this start-up fail too, but with an answer.
  ads.InitSecondaryAds();
  Run(1);
  EXPECT_TRUE(Logged("Secondary ads initialization failed: INTERNAL_ERROR - the service could not start"));
  EXPECT_FALSE(services().secondary().IsInitialized());
}

}  // namespace
}  // namespace mf

/*
 * Tests the ad manager's banner, rectangle, app-open, interstitial and rewarded ads against a
 * simulated ad service. A test starts a manager, asks for shows, moves time on with Step or Run,
 * then reads the manager's flags, the engine log and the simulator's load and show counts.
 * Settings such as noFill are changed before the load they should affect. Tests that loop over
 * rows call Restart at the top of each row, so that exact counts are not spoilt by the row before.
 * Reload delays are measured in game time, and in some tests in real time as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads_fixture.h"

namespace mf {
namespace {

using testing::AdsTest;
// Tolerance for measured delays, one frame at 60 frames per second or about 0.017 s. An expected
// wait of 0.4 s passes from about 0.383 to 0.417 s.
constexpr double kFrame = 1.0 / 60.0;

// --- Banner and medium rectangle -----------------------------------------------------------

struct ViewCase {
  const char* name;
  SimulatedFormat format;
  // Pointers to members let one test body drive both views, which have separate flags and methods
  // on the same manager.
  bool AdsAdmob::*loadedFlag;
  void (AdsAdmob::*show)();
  void (AdsAdmob::*hide)();
  // Stops right after "sim-response-", so the expected text does not depend on what follows it in
  // the response id.
  const char* loadedLog;
  const char* failedLog;
  const char* closedLog;
};

// A row added here runs through each test that loops over kViews, so its format must load at
// start-up and support show, hide and click.
const ViewCase kViews[] = {
    {"banner", SimulatedFormat::Banner, &AdsAdmob::BannerAdLoaded, &AdsAdmob::ShowBanner, &AdsAdmob::HideBanner,
     "Banner view loaded an ad with response : responseId: sim-response-",
     "Banner view failed to load an ad with error : No fill. (code 3)", "Banner view full screen content closed."},
    {"rectangle", SimulatedFormat::Rectangle, &AdsAdmob::RectangleLoaded, &AdsAdmob::ShowRectangle,
     &AdsAdmob::HideRectangle, "Rectangle view loaded an ad with response : responseId: sim-response-",
     "Rectangle view failed to load an ad with error : No fill. (code 3)",
     "Rectangle view full screen content closed."},
};

// Loading and showing are separate steps: the start-up load leaves the view hidden, and show and
// hide then change only its visibility.
TEST_F(AdsTest, ViewsLoadHiddenAtStartUpThenShowAndHideWithoutReloading) {
  for (const ViewCase& v : kViews) {
    SCOPED_TRACE(v.name);
    Restart();
    AdsAdmob& ads = StartedManager();
    EXPECT_TRUE(ads.*v.loadedFlag);
    EXPECT_EQ(LogCount(v.loadedLog), 1);
    EXPECT_FALSE(BannerVisible(v.format));
    (ads.*v.show)();
    EXPECT_TRUE(BannerVisible(v.format));
    (ads.*v.hide)();
    EXPECT_FALSE(BannerVisible(v.format));
    (ads.*v.show)();
    EXPECT_TRUE(BannerVisible(v.format));
    // Still the single start-up load after show, hide and show again, so none of the three calls
    // asked for a new ad.
    EXPECT_EQ(sim().LoadCount(v.format), 1);
  }
}

// Being offline hides a shown view without dropping its ad or forgetting that it was asked for.
// The view therefore returns with the connection, without another show call or load.
TEST_F(AdsTest, AShownViewShowsNoAdWhileTheDeviceIsOfflineAndItsAdIsBackWithTheConnection) {
  for (const ViewCase& v : kViews) {
    SCOPED_TRACE(v.name);
    Restart();
    AdsAdmob& ads = StartedManager();
    (ads.*v.show)();
    ASSERT_TRUE(BannerVisible(v.format));
    engine().device().SetInternetReachability(NetworkReachability::NotReachable);
    // The manager gets one step to react to the changed connection before visibility is checked;
    // the same holds when the connection comes back.
    Step();
    EXPECT_FALSE(BannerVisible(v.format));
    EXPECT_FALSE(sim().ClickBanner(v.format)) << "nothing to tap";
    EXPECT_TRUE(ads.*v.loadedFlag) << "the view keeps its ad";
    (ads.*v.show)();  // the next screen asks again: still nothing, and no load offline
    EXPECT_FALSE(BannerVisible(v.format));
    engine().device().SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Step();
    EXPECT_TRUE(BannerVisible(v.format));
    (ads.*v.hide)();
    EXPECT_FALSE(BannerVisible(v.format)) << "hidden stays hidden";
    EXPECT_EQ(sim().LoadCount(v.format), 1);
  }
}

// Recovery takes two shows. Closing the full screen content clears the loaded flag, the next show
// replaces the view with a hidden one that loads, and only a show after that load makes it
// visible.
TEST_F(AdsTest, AViewWhoseFullScreenContentClosedIsRebuiltHiddenByTheNextShow) {
  for (const ViewCase& v : kViews) {
    SCOPED_TRACE(v.name);
    Restart();
    AdsAdmob& ads = StartedManager();
    (ads.*v.show)();
    // The click opens the full screen content that CloseTop then closes; without it the closed
    // callback would have nothing to report.
    ASSERT_TRUE(sim().ClickBanner(v.format));
    ASSERT_TRUE(sim().CloseTop());
    Step();
    EXPECT_TRUE(Logged(v.closedLog));
    EXPECT_FALSE(ads.*v.loadedFlag);
    (ads.*v.hide)();  // not loaded: nothing to hide
    // The old view is still on screen here, because hide goes by the loaded flag and the close has
    // just cleared it.
    EXPECT_TRUE(BannerVisible(v.format));
    (ads.*v.show)();  // rebuilds the view, hidden
    EXPECT_EQ(sim().LoadCount(v.format), 2);
    EXPECT_FALSE(BannerVisible(v.format));
    // Gives the rebuilt view time to load. The load alone must not reveal it, hence the visibility
    // check before the last show.
    Run(1);
    EXPECT_TRUE(ads.*v.loadedFlag);
    EXPECT_FALSE(BannerVisible(v.format));
    (ads.*v.show)();
    EXPECT_TRUE(BannerVisible(v.format));
  }
}

TEST_F(AdsTest, AViewThatFailsToLoadIsLoggedAsAnErrorAndRetriedByTheNextShow) {
  for (const ViewCase& v : kViews) {
    SCOPED_TRACE(v.name);
    Restart();
    // Set after Restart and before the manager starts, so that the start-up load itself is the one
    // that fails.
    sim().settings.noFill.insert(v.format);
    AdsAdmob& ads = StartedManager();
    EXPECT_FALSE(ads.*v.loadedFlag);
    EXPECT_TRUE(LoggedError(v.failedLog));
    (ads.*v.show)();
    // One failed start-up load plus the retry made by this show.
    EXPECT_EQ(sim().LoadCount(v.format), 2);
  }
}

// A show during the start-up load does not wait for that load. BannerAdLoaded is still false, so
// the view is replaced and a second load starts, of which only one may report.
TEST_F(AdsTest, TheFirstShowBannerDuringTheStartUpLoadStartsAHiddenLoadAndTheNextCallShows) {
  AdsAdmob& ads = AddManager();
  ASSERT_TRUE(RunUntil([&] { return ads.AdsInit; }));
  ASSERT_EQ(sim().LoadCount(SimulatedFormat::Banner), 1);  // the start-up load is under way
  ads.ShowBanner();
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Banner), 2);
  Run(1);
  EXPECT_TRUE(ads.BannerAdLoaded);
  EXPECT_FALSE(BannerVisible(SimulatedFormat::Banner));
  // The destroyed first view never reports.
  EXPECT_EQ(LogCount("Banner view loaded an ad with response : "), 1);
  ads.ShowBanner();
  EXPECT_TRUE(BannerVisible(SimulatedFormat::Banner));
}

TEST_F(AdsTest, HideRectangleBeforeTheRectangleLoadedDoesNothing) {
  AdsAdmob& ads = AddManager();
  ads.HideRectangle();  // no view exists yet
  // The view object exists before its ad has arrived. Stopping as soon as the pointer is set
  // catches the span in which a hide meets a view that is still loading.
  ASSERT_TRUE(RunUntil([&] { return ads.RectangleAd != nullptr; }));
  ASSERT_FALSE(ads.RectangleLoaded);
  ads.HideRectangle();  // the view is still loading
  EXPECT_FALSE(ads.RectangleLoaded);
  // The early hides neither started another load nor cancelled the one under way, which goes on to
  // finish below.
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Rectangle), 1);
  ASSERT_TRUE(RunUntil([&] { return ads.RectangleLoaded; }));
  EXPECT_FALSE(BannerVisible(SimulatedFormat::Rectangle));
  ads.ShowRectangle();
  EXPECT_TRUE(BannerVisible(SimulatedFormat::Rectangle));
}

// --- App-open ad ---------------------------------------------------------------------------

TEST_F(AdsTest, ClosingTheAppOpenAdShowsTheBannerAndReloadsAfterPointFourGameSeconds) {
  // Running at two time scales tells game time from real time: the 0.4 s reload wait takes 0.4
  // real seconds at scale 1 and 0.8 at scale 0.5.
  for (const float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    Restart();
    AdsAdmob& ads = StartedManager();
    ASSERT_TRUE(ads.AppOpenLoaded);
    EXPECT_TRUE(ads.IsAppOpenAdAvailable());
    ads.ShowAppOpen();
    Step();
    EXPECT_TRUE(OnScreen("appopen"));
    EXPECT_TRUE(Logged("App open ad full screen content opened."));
    // An ad that is on screen no longer counts as available, even though AppOpenLoaded clears only
    // when the ad closes.
    EXPECT_FALSE(ads.IsAppOpenAdAvailable());
    EXPECT_FALSE(BannerVisible(SimulatedFormat::Banner));

    engine().time().SetTimeScale(scale);
    ASSERT_TRUE(sim().CloseTop());
    Step();
    EXPECT_TRUE(Logged("App open ad full screen content closed."));
    EXPECT_FALSE(ads.AppOpenLoaded);
    EXPECT_TRUE(BannerVisible(SimulatedFormat::Banner));
    // Taken after the close and before the wait, so the later comparison counts just the line
    // written by the reload.
    const int loadingLines = LogCount("Loading the app open ad.");
    const auto d = TimeUntilLoad(SimulatedFormat::AppOpen);
    ASSERT_TRUE(d.happened);
    EXPECT_NEAR(d.game, 0.4, kFrame);
    EXPECT_NEAR(d.real, 0.4 / scale, kFrame);
    EXPECT_EQ(LogCount("Loading the app open ad."), loadingLines + 1);
    Run(1);
    EXPECT_TRUE(ads.AppOpenLoaded);
  }
}

TEST_F(AdsTest, ShowAppOpenLoadsWhenNothingIsLoadedAndLogsAFailedLoad) {
  sim().settings.noFill.insert(SimulatedFormat::AppOpen);
  AdsAdmob& ads = StartedManager();
  EXPECT_TRUE(LoggedError("app open ad failed to load an ad with error : No fill. (code 3)"));
  EXPECT_FALSE(ads.AppOpenLoaded);
  // The start-up load has already failed, so lifting the no-fill now lets the load started by the
  // next show succeed.
  sim().settings.noFill.clear();
  ads.ShowAppOpen();
  // The failed start-up load and the one this show asked for.
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::AppOpen), 2);
  Run(1);
  EXPECT_TRUE(ads.AppOpenLoaded);
  EXPECT_TRUE(sim().OnScreen().empty());  // loading is all the first call does
  ads.ShowAppOpen();
  Step();
  EXPECT_TRUE(OnScreen("appopen"));
}

// --- Interstitial --------------------------------------------------------------------------

TEST_F(AdsTest, ShowInterStitialBeforeTheFirstLoadFallsBackAndLoadsHalfAGameSecondLater) {
  // The rows cover the fallback shown, the fallback held back by memory (1024 MB is not enough, it
  // must be more), and the fallback not yet started. In each row the primary must still load again
  // half a game second later.
  const struct {
    const char* name;
    int memoryMb;
    bool secondaryUp;
    float scale;
    bool secondaryShown;
  } cases[] = {
      {"secondary up", 4096, true, 1.0f, true},
      {"exactly 1024 MB", 1024, true, 1.0f, false},
      {"secondary not yet up", 4096, false, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine().device().SetSystemMemorySize(c.memoryMb);
    sim().settings.noFill.insert(SimulatedFormat::Interstitial);  // the start-up load fails
    AdsAdmob& ads = AddManager();
    if (c.secondaryUp) {
      Run(kStartUpSeconds);
      ASSERT_TRUE(services().secondary().IsInitialized());
      EXPECT_TRUE(LoggedError("interstitial ad failed to load an ad with error : No fill. (code 3)"));
    } else {
      // Stops at the primary's answer, while the start-up routine is still spacing out its loads
      // and has not reached the secondary service. Its own interstitial load is about two game
      // seconds away, so the load timed below is the one asked for by the show.
      ASSERT_TRUE(RunUntil([&] { return ads.AdsInit; }));
    }
    ASSERT_FALSE(ads.InterstitialLoaded);
    engine().time().SetTimeScale(c.scale);

    // The start-up has already made its failed load in the rows that ran it through, but not in
    // the last row, so the check is relative to this count.
    const int loads = sim().LoadCount(SimulatedFormat::Interstitial);
    ads.ShowInterStitial();
    EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryInterstitial), c.secondaryShown ? 1 : 0);
    // CanLoadAd is set by a secondary interstitial that is really shown, not by a request that was
    // turned down.
    EXPECT_EQ(ads.CanLoadAd, c.secondaryShown);
    const auto d = TimeUntilLoad(SimulatedFormat::Interstitial);
    ASSERT_TRUE(d.happened);
    EXPECT_EQ(sim().LoadCount(SimulatedFormat::Interstitial), loads + 1);
    EXPECT_NEAR(d.game, 0.5, kFrame);
    // At scale 0.5 the half game second takes 0.5 / 0.5 = 1 real second.
    EXPECT_NEAR(d.real, 0.5 / c.scale, kFrame);
  }
}

// Follows one interstitial through show, close, failed reload, fallback and recovery. The flag and
// the ad pointer must be read together, since after a failed reload InterstitialLoaded is true
// while InterStitialAdUnit is null.
TEST_F(AdsTest, AClosedInterstitialReloadsAfterPointThreeAndAFailedReloadFallsBackToTheSecondary) {
  AdsAdmob& ads = StartedManager();
  ASSERT_TRUE(ads.InterstitialLoaded);
  ads.ShowInterStitial();
  Step();
  EXPECT_TRUE(OnScreen("interstitial"));
  EXPECT_TRUE(Logged("Interstitial ad full screen content opened."));

  // Set while the first ad is on screen, so it affects the reload and not the ad already showing.
  sim().settings.noFill.insert(SimulatedFormat::Interstitial);  // the reload will fail
  ASSERT_TRUE(sim().CloseTop());
  Step();
  EXPECT_TRUE(Logged("Interstitial ad full screen content closed."));
  ads.ShowInterStitial();  // the used ad waits for its reload: nothing is shown
  // Still the one primary show: between the close and the reload neither the used ad nor the
  // secondary is shown.
  EXPECT_EQ(sim().record.shows.size(), 1u);
  const auto d = TimeUntilLoad(SimulatedFormat::Interstitial);
  ASSERT_TRUE(d.happened);
  EXPECT_NEAR(d.game, 0.3, kFrame);
  Run(1);
  EXPECT_EQ(LogCount("interstitial ad failed to load an ad with error : No fill. (code 3)"), 1);
  EXPECT_TRUE(ads.InterstitialLoaded);         // the flag stays set...
  EXPECT_EQ(ads.InterStitialAdUnit, nullptr);  // ...with no ad behind it

  // No ad counts as not loaded: the secondary stands in and the primary loads again.
  sim().settings.noFill.clear();
  ads.ShowInterStitial();
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryInterstitial), 1);
  EXPECT_TRUE(ads.CanLoadAd);
  const auto again = TimeUntilLoad(SimulatedFormat::Interstitial);
  ASSERT_TRUE(again.happened);
  EXPECT_NEAR(again.game, 0.5, kFrame);
  ASSERT_TRUE(sim().CloseTop());  // the secondary interstitial
  Run(1);
  ASSERT_NE(ads.InterStitialAdUnit, nullptr);
  ads.ShowInterStitial();
  Step();
  EXPECT_TRUE(OnScreen("interstitial"));
  // The first show and this one; the request made without an ad went to the secondary.
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::Interstitial), 2);
}

// After a close there are two phases: up to 0.3 s a show does nothing, and once the reload has
// been asked for the secondary is shown instead. Neither phase may add a load of its own.
TEST_F(AdsTest, WhileItsReloadIsOnItsWayTheSecondaryStandsInAndNoSecondLoadStarts) {
  AdsAdmob& ads = StartedManager();
  ads.ShowInterStitial();
  Step();
  ASSERT_TRUE(sim().CloseTop());
  const int loads = sim().LoadCount(SimulatedFormat::Interstitial);
  // Before the reload is asked for (0.3 s after the close) the used ad waits for it.
  Run(0.1);
  ads.ShowInterStitial();
  Step();
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryInterstitial), 0);
  // While it is under way the secondary is shown, and no other primary load is asked for.
  Run(0.3);
  ads.ShowInterStitial();
  Step();
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryInterstitial), 1);
  ASSERT_TRUE(sim().CloseTop());
  Run(1);
  // Just the reload that followed the close. A load started by the show made during it would give
  // loads + 2.
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Interstitial), loads + 1);
  ads.ShowInterStitial();
  Step();
  EXPECT_TRUE(OnScreen("interstitial"));
}

TEST_F(AdsTest, AnInterstitialLoadThatNeverAnswersStopsCountingAfterFiveSeconds) {
  AdsAdmob& ads = StartedManager();
  ads.ShowInterStitial();
  Step();
  // Changed once the first ad is on screen, so the start-up loads finish normally and only later
  // loads hang.
  sim().settings.loadSeconds = 1000;  // the reload after the close never answers
  ASSERT_TRUE(sim().CloseTop());
  Run(1);
  // About 0.7 s into the hanging reload, which was asked for 0.3 s after the close, so the count
  // already includes it.
  const int loads = sim().LoadCount(SimulatedFormat::Interstitial);
  // Within 5 s of real time the load counts as on its way: the secondary stands in and no
  // other primary load is asked for.
  Run(1);
  ads.ShowInterStitial();
  // Longer than the half second after which a fallback show would load the primary again, so the
  // unchanged count below proves that no such load was planned.
  Run(1);
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryInterstitial), 1);
  ASSERT_TRUE(sim().CloseTop());
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Interstitial), loads);
  // Past that it no longer counts: the next request asks again.
  Run(3);
  ads.ShowInterStitial();
  // By now the old load is more than 5 s old: 0.7 + 1 + 1 + 3 = 5.7 s at the show. The new load
  // follows half a second after that.
  Run(1);
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Interstitial), loads + 1);
}

// The manager owns the ad objects, so a load that replaced one during its show would destroy the
// ad on screen. Both load methods must do nothing in that state.
TEST_F(AdsTest, AReloadNeverFreesTheAdOnScreen) {
  AdsAdmob& ads = StartedManager();
  ads.ShowInterStitial();
  ads.ShowRewardedAd();  // the first rewarded request loads the primary one
  Run(1);
  ads.ShowRewardedAd();
  Step();
  ASSERT_TRUE(OnScreen("interstitial"));
  ASSERT_TRUE(OnScreen("rewarded"));
  // Kept only to compare identity; it is not dereferenced, so the comparison would be valid even
  // if the ad had been replaced.
  const InterstitialAd* interstitial = ads.InterStitialAdUnit.get();
  const int interstitialLoads = sim().LoadCount(SimulatedFormat::Interstitial);
  const int rewardedLoads = sim().LoadCount(SimulatedFormat::Rewarded);

  ads.InitiialzieIInterstitialAd();
  ads.InitializeRewardedAD();
  Run(1);
  EXPECT_EQ(ads.InterStitialAdUnit.get(), interstitial);
  EXPECT_TRUE(OnScreen("interstitial"));
  EXPECT_TRUE(OnScreen("rewarded"));
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Interstitial), interstitialLoads);
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Rewarded), rewardedLoads);
}

// --- Rewarded ad ---------------------------------------------------------------------------

TEST_F(AdsTest, TheFirstRewardedShowGoesToTheSecondaryThenThePrimaryAdIsUsedOnce) {
  AdsAdmob& ads = StartedManager();
  // Cleared first so the checks below can show that a secondary rewarded request, unlike a shown
  // secondary interstitial, does not set it.
  ads.CanLoadAd = false;
  ads.ShowRewardedAd();
  // The request is counted although it then fails with NOT_READY, so this proves where the show
  // was sent and not that an ad appeared.
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryRewarded), 1);
  EXPECT_FALSE(ads.CanLoadAd);
  const auto d = TimeUntilLoad(SimulatedFormat::Rewarded);
  ASSERT_TRUE(d.happened);
  EXPECT_NEAR(d.game, 0.4, kFrame);
  Run(1);
  // Nothing was ever loaded for the secondary rewarded placement.
  EXPECT_TRUE(Logged("OnSecondaryAdsShowFailure: Rewarded_Android: NOT_READY"));
  EXPECT_FALSE(ads.CanLoadAd);
  ASSERT_TRUE(ads.RewardedLoaded);
  EXPECT_TRUE(Logged("Rewarded ad loaded with response : responseId: sim-response-"));

  ads.ShowRewardedAd();
  Step();
  EXPECT_TRUE(OnScreen("rewarded"));
  EXPECT_TRUE(Logged("Rewarded ad full screen content opened."));
  ASSERT_TRUE(sim().CloseTop());
  Step();
  EXPECT_TRUE(Logged("Rewarded ad rewarded the user. Type: coins, amount: 10."));
  EXPECT_TRUE(Logged("Rewarded ad full screen content closed."));
  EXPECT_FALSE(ads.RewardedLoaded);
  const auto reload = TimeUntilLoad(SimulatedFormat::Rewarded);
  ASSERT_TRUE(reload.happened);
  EXPECT_NEAR(reload.game, 0.4, kFrame);
  // Unchanged since the first request, so the second show used the primary ad and not the
  // secondary.
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::SecondaryRewarded), 1);
}

TEST_F(AdsTest, AShowThatFailsToOpenIsErrorLoggedAndOnlyTheRewardedFlagClears) {
  const struct {
    const char* name;
    void (AdsAdmob::*show)();
    // A callable and not a member pointer, because the ad objects are separate members and the
    // rewarded Show takes an argument.
    std::function<void(AdsAdmob&)> showAgain;
    const char* error;
    bool AdsAdmob::*flag;
    // The formats differ here: a failed open clears RewardedLoaded but leaves the app-open and
    // interstitial flags set.
    bool flagAfter;
  } cases[] = {
      {"appopen", &AdsAdmob::ShowAppOpen, [](AdsAdmob& a) { a.App_Open_Ad->Show(); },
       "App open ad failed to open full screen content with error : The ad has already been shown. "
       "(code 4)",
       &AdsAdmob::AppOpenLoaded, true},
      {"interstitial", &AdsAdmob::ShowInterStitial, [](AdsAdmob& a) { a.InterStitialAdUnit->Show(); },
       "Interstitial ad failed to open full screen content with error : The ad has already been "
       "shown. (code 4)",
       &AdsAdmob::InterstitialLoaded, true},
      {"rewarded", &AdsAdmob::ShowRewardedAd, [](AdsAdmob& a) { a.RewardedAdUnit->Show({}); },
       "Rewarded ad failed to open full screen content with error : The ad has already been shown. "
       "(code 4)",
       &AdsAdmob::RewardedLoaded, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AdsAdmob& ads = StartedManager();
    if (!(ads.*c.flag)) {  // the rewarded ad loads on its first show
      (ads.*c.show)();
      // The first rewarded show only schedules the load, 0.4 s later, so this run covers both that
      // wait and the load.
      Run(1.5);
    }
    ASSERT_TRUE(ads.*c.flag);
    (ads.*c.show)();
    Step();
    ASSERT_TRUE(OnScreen(c.name));
    // Calls Show on the ad itself, since going through the manager would apply its own checks
    // first and might never reach the failure.
    c.showAgain(ads);  // a second show of the same ad, as a double tap would ask
    Step();
    EXPECT_TRUE(LoggedError(c.error));
    EXPECT_EQ(ads.*c.flag, c.flagAfter);
  }
}

}  // namespace
}  // namespace mf

/*
 * Tests how the ad manager starts up: the primary service is asked first, its answer sets AdsInit
 * and begins a routine that loads the formats one at a time, and the secondary service comes last.
 * Other tests cover the ways off that path, such as no connection, an answer without status, no
 * answer at all, and a manager replaced or destroyed on the way. The simulator's record of
 * initialisation calls and loads, with their order and times, is the main evidence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads_fixture.h"

namespace mf {
namespace {

using testing::AdsTest;
// Loads start on frame boundaries, so a measured wait may be off by up to one frame.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(AdsTest, StartUpLoadsTheFormatsOneGameSecondApartThenStartsTheSecondary) {
  for (const float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    Restart();
    engine().time().SetTimeScale(scale);
    AdsAdmob& ads = AddManager();
    // The limit of 20 leaves room for the half-speed pass, where the three one-second waits
    // between primary loads take six real seconds.
    ASSERT_TRUE(RunUntil([&] { return sim().LoadCount(SimulatedFormat::SecondaryInterstitial) > 0; }, 20));

    EXPECT_TRUE(ads.AdsInit);
    EXPECT_EQ(sim().record.primaryInitCalls, 1);
    const std::vector<SimulatedFormat> expected{SimulatedFormat::Banner, SimulatedFormat::AppOpen,
                                                SimulatedFormat::Interstitial, SimulatedFormat::Rectangle,
                                                SimulatedFormat::SecondaryInterstitial};
    const auto& loads = sim().record.loads;
    // Stops the test on a wrong count, since the loop below indexes expected by the position in
    // loads.
    ASSERT_EQ(loads.size(), expected.size());
    for (std::size_t i = 0; i < loads.size(); ++i) EXPECT_EQ(loads[i].format, expected[i]) << i;
    // The waits are game time: 1 s apart in game time, 1/scale apart in real time.
    for (std::size_t i = 1; i + 1 < loads.size(); ++i) {
      // The loop ends before the last entry, so the secondary load is checked for its place in the
      // order but not for its distance from the rectangle.
      EXPECT_NEAR(loads[i].gameTime - loads[i - 1].gameTime, 1.0, kFrame) << i;
      // At scale 0.5 the loads are 1 / 0.5 = 2 real seconds apart.
      EXPECT_NEAR(loads[i].realTime - loads[i - 1].realTime, 1.0 / scale, kFrame) << i;
    }
    ASSERT_EQ(sim().record.secondaryInits.size(), 1u);
    EXPECT_EQ(sim().record.secondaryInits[0].gameId, "game-android");
    EXPECT_EQ(ads._gameId, "game-android");
    // No rewarded ad is loaded at start-up.
    EXPECT_EQ(sim().LoadCount(SimulatedFormat::Rewarded), 0);
  }
}

TEST_F(AdsTest, TheSecondaryGameIdFollowsThePlatform) {
  const struct {
    RuntimePlatform platform;
    const char* gameId;
  } cases[] = {{RuntimePlatform::Android, "game-android"}, {RuntimePlatform::IPhonePlayer, "game-ios"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameId);
    Restart();
    engine().device().SetPlatform(c.platform);
    // An answer without status sends the manager straight to the secondary, so two seconds are
    // enough and the spaced primary loads are skipped.
    sim().settings.init = SimulatedInit::NoStatus;
    AddManager();
    Run(2);
    ASSERT_EQ(sim().record.secondaryInits.size(), 1u);
    EXPECT_EQ(sim().record.secondaryInits[0].gameId, c.gameId);
  }
}

TEST_F(AdsTest, TestModeSwitchesToTheTestUnitsAndTheRectangleUsesTheBannerOne) {
  // TestMode is set through the callback so that it is in place before the start-up loads choose
  // their units.
  AdsAdmob& ads = AddManager([](AdsAdmob& a) { a.TestMode = true; });
  Run(kStartUpSeconds);
  EXPECT_EQ(sim().LastLoad(SimulatedFormat::Banner)->id, "test/banner");
  EXPECT_EQ(sim().LastLoad(SimulatedFormat::AppOpen)->id, "test/app-open");
  EXPECT_EQ(sim().LastLoad(SimulatedFormat::Interstitial)->id, "test/interstitial");
  EXPECT_EQ(sim().LastLoad(SimulatedFormat::Rectangle)->id, "test/banner");
  ads.ShowRewardedAd();
  // Loads of this format begin only after a show, so the test makes sure one happened before it
  // reads the last load.
  ASSERT_TRUE(TimeUntilLoad(SimulatedFormat::Rewarded).happened);
  EXPECT_EQ(sim().LastLoad(SimulatedFormat::Rewarded)->id, "test/rewarded");
}

// Offline, neither service is contacted, and regaining the connection starts nothing by itself.
// The first show after that only asks the primary to initialise; that show is not carried out
// later.
TEST_F(AdsTest, WithoutAConnectionNothingLoadsAndTheFirstShowOnlyStartsTheInitialisation) {
  engine().device().SetInternetReachability(NetworkReachability::NotReachable);
  AdsAdmob& ads = AddManager();
  Run(10);
  EXPECT_FALSE(ads.CheckDeviceInternet());
  EXPECT_EQ(sim().record.primaryInitCalls, 0);
  EXPECT_TRUE(sim().record.loads.empty());
  EXPECT_TRUE(sim().record.secondaryInits.empty());

  ads.ShowInterStitial();  // still offline: nothing at all
  EXPECT_EQ(sim().record.primaryInitCalls, 0);

  // Mobile data and a local network both count as a connection.
  for (const auto r :
       {NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::ReachableViaLocalAreaNetwork}) {
    engine().device().SetInternetReachability(r);
    EXPECT_TRUE(ads.CheckDeviceInternet());
  }
  ads.ShowInterStitial();
  EXPECT_EQ(sim().record.primaryInitCalls, 1);
  EXPECT_FALSE(ads.AdsInit);  // the answer comes later
  EXPECT_TRUE(sim().record.shows.empty());
  EXPECT_TRUE(sim().record.loads.empty());
}

TEST_F(AdsTest, ShowsAskedForDuringTheStartUpDoNotStartItAgain) {
  // Keeps the answer away for two seconds, so the shows here, the last about one second in, arrive
  // while the start-up is still waiting.
  sim().settings.initSeconds = 2;
  AdsAdmob& ads = AddManager();
  Step();  // Start asks the service once
  ads.ShowBanner();
  ads.ShowInterStitial();
  Run(1);
  ads.ShowRewardedAd();
  EXPECT_EQ(sim().record.primaryInitCalls, 1);
  Run(kStartUpSeconds);
  EXPECT_TRUE(ads.AdsInit);
  // The loading routine ran once: one banner, app-open, interstitial and rectangle load.
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Banner), 1);
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::AppOpen), 1);
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::Interstitial), 1);
  EXPECT_EQ(sim().record.secondaryInits.size(), 1u);
}

// An unanswered request blocks further ones for three seconds and then stops counting, so a lost
// answer cannot block the ads for good.
TEST_F(AdsTest, AStartUpThatNeverAnswersIsAskedAgainAfterThreeSeconds) {
  sim().settings.init = SimulatedInit::Fail;
  AdsAdmob& ads = AddManager();
  Step();
  ads.ShowBanner();
  EXPECT_EQ(sim().record.primaryInitCalls, 1);
  Run(2.5);
  ads.ShowBanner();  // still waiting for the answer: one at a time
  EXPECT_EQ(sim().record.primaryInitCalls, 1);
  // Brings the wait to about 3.1 s, just past the limit; the show before it came at about 2.5 s
  // and was held back.
  Run(0.6);
  ads.ShowBanner();
  EXPECT_EQ(sim().record.primaryInitCalls, 2);
}

// An answer without status ends the request, unlike no answer at all, so the next show may ask
// again at once without the three-second wait.
TEST_F(AdsTest, AnInitialisationWithoutStatusUsesOnlyTheSecondaryAndEveryShowRetries) {
  sim().settings.init = SimulatedInit::NoStatus;
  AdsAdmob& ads = AddManager();
  Run(3);
  EXPECT_FALSE(ads.AdsInit);
  EXPECT_EQ(sim().record.secondaryInits.size(), 1u);
  EXPECT_TRUE(services().secondary().IsInitialized());
  EXPECT_EQ(sim().LoadCount(SimulatedFormat::SecondaryInterstitial), 1);

  const struct {
    const char* name;
    void (AdsAdmob::*show)();
  } shows[] = {{"ShowBanner", &AdsAdmob::ShowBanner},
               {"ShowRectangle", &AdsAdmob::ShowRectangle},
               {"ShowAppOpen", &AdsAdmob::ShowAppOpen},
               {"ShowInterStitial", &AdsAdmob::ShowInterStitial},
               {"ShowRewardedAd", &AdsAdmob::ShowRewardedAd}};
  for (const auto& s : shows) {
    SCOPED_TRACE(s.name);
    const int calls = sim().record.primaryInitCalls;
    (ads.*s.show)();
    // Checked before time moves on, so the new request comes from the show call itself.
    EXPECT_EQ(sim().record.primaryInitCalls, calls + 1);
    // Lets the answer arrive; otherwise the next show would find a request still waiting and would
    // not ask again.
    Run(1);
    EXPECT_FALSE(ads.AdsInit);
  }
  // Nothing of the primary service was loaded or shown, and the secondary stays in use.
  for (const auto& call : sim().record.loads) {
    EXPECT_TRUE(call.format == SimulatedFormat::SecondaryInterstitial) << ToString(call.format);
  }
  EXPECT_TRUE(sim().record.shows.empty());
  // Each retry again ends without status and starts the secondary once more: one start at first
  // plus five retries makes 6.
  EXPECT_EQ(sim().record.secondaryInits.size(), 1u + std::size(shows));
}

TEST_F(AdsTest, ASecondManagerReplacesTheFirstAtTheEndOfTheFrame) {
  AdsAdmob& first = AddManager();
  // Turns false once the manager is destroyed, so it can be tested safely after the frame ends,
  // unlike the plain reference.
  Ref<AdsAdmob> firstRef(&first);
  EXPECT_EQ(AdsAdmob::Instance.get(), &first);
  AdsAdmob& second = AddManager();
  // Instance moves to the new manager at once, while the old one lives on until the frame ends, so
  // for a moment two managers exist.
  EXPECT_EQ(AdsAdmob::Instance.get(), &second);
  EXPECT_TRUE(firstRef);  // destroyed at the end of the frame
  Step();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(AdsAdmob::Instance.get(), &second);
  EXPECT_EQ(engine().FindObjectsOfType<AdsAdmob>().size(), 1u);
  Restart();
  EXPECT_FALSE(AdsAdmob::Instance);
}

TEST_F(AdsTest, NoCallbackReachesAManagerThatIsGone) {
  // A primary load and a secondary start-up are under way when the manager goes.
  for (const auto init : {SimulatedInit::Ok, SimulatedInit::NoStatus}) {
    Restart();
    sim().settings.init = init;
    AdsAdmob& ads = AddManager();
    // Stops the Ok pass with the banner load under way and the NoStatus pass with the secondary
    // start-up under way, so an answer is still due when the manager is destroyed.
    ASSERT_TRUE(RunUntil([&] { return ads.AdsInit || !sim().record.secondaryInits.empty(); }));
    engine().Destroy(&ads.gameObject());
    Step();
    EXPECT_FALSE(AdsAdmob::Instance);
    // Counted after the destruction, so a late callback that wrote to the log would show up as an
    // extra line.
    const std::size_t lines = engine().log().lines().size();
    Run(3);
    EXPECT_EQ(engine().log().lines().size(), lines);
    // The load that was under way leaves no ad behind once its manager is gone.
    EXPECT_TRUE(sim().LoadedFormats().empty());
  }
}

}  // namespace
}  // namespace mf

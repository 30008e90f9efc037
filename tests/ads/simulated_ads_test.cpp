/*
 * Pins down the timing and ownership rules of the simulated ad services on which the other ad
 * tests rely. Answers and events arrive in a later frame, not inside the call that causes them,
 * and a load's outcome is settled when it is requested. A primary ad belongs to whoever holds its
 * unique_ptr, and freeing it removes it from the simulation. The secondary service instead reports
 * to a listener whose lifetime token it watches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads_fixture.h"
#include "platform/ads/primary_ad_service.h"

namespace mf {
namespace {

using testing::AdsTest;

TEST_F(AdsTest, PrimaryLoadsAnswerInALaterFrameAfterTheirRealTimeWithTheOutcomeSetAtTheCall) {
  const struct {
    const char* name;
    bool online;
    bool fill;
    const char* error;
  } cases[] = {{"filled", true, true, nullptr},
               {"no fill", true, false, "No fill. (code 3)"},
               {"offline", false, true, "Network error. (code 2)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine().device().SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
    if (!c.fill) sim().settings.noFill.insert(SimulatedFormat::Interstitial);
    // At this scale half a real second is only 0.0005 game seconds, so a service that waited on
    // game time would not answer within the test.
    engine().time().SetTimeScale(0.001f);  // service time is real time
    bool answered = false;
    std::unique_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    services().primary().LoadInterstitialAd("unit", AdRequest{},
                                            [&](std::unique_ptr<InterstitialAd> a, std::optional<AdError> e) {
                                              answered = true;
                                              ad = std::move(a);
                                              error = std::move(e);
                                            });
    EXPECT_FALSE(answered);
    // Fill and network are both restored while the load is pending; the "no fill" and "offline"
    // cases must still end in their own errors.
    sim().settings.noFill.clear();  // later settings do not change a call already made
    engine().device().SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The answer is due after 0.5 s, which is 30 frames at 60 a second. This runs 29 of them, and
    // the Step below is the 30th.
    Run(0.5 - 1.0 / 60);
    EXPECT_FALSE(answered);
    Step();
    ASSERT_TRUE(answered);
    // Exactly one of ad and error is set; the next line treats an absent error as empty text.
    EXPECT_EQ(ad != nullptr, c.error == nullptr);
    EXPECT_EQ(error ? error->ToString() : "", c.error ? c.error : "");
  }
}

TEST_F(AdsTest, AShownAdStaysOnScreenUntilClosedAndCannotBeShownTwice) {
  std::unique_ptr<InterstitialAd> ad;
  services().primary().LoadInterstitialAd("unit", AdRequest{},
                                          [&](std::unique_ptr<InterstitialAd> a, std::optional<AdError>) {
                                            ad = std::move(a);
                                          });
  Run(1);
  ASSERT_NE(ad, nullptr);
  int opened = 0, closed = 0, failed = 0;
  // Handlers are added before Show so that no event can be missed.
  ad->opened.Add([&] { ++opened; });
  ad->closed.Add([&] { ++closed; });
  ad->failedToOpen.Add([&](const AdError&) { ++failed; });
  ASSERT_TRUE(ad->CanShowAd());
  ad->Show();
  EXPECT_EQ(opened, 0);  // never inside the call
  // Ten seconds pass without a close, so an ad does not leave the screen by itself.
  Run(10);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(sim().OnScreen(), std::vector<std::string>{"interstitial"});
  EXPECT_FALSE(ad->CanShowAd());
  // A second Show is not ignored: it is reported through failedToOpen in the next frame, and
  // `opened` stays at 1.
  ad->Show();
  Step();
  EXPECT_EQ(failed, 1);
  ASSERT_TRUE(sim().CloseTop());
  // The ad has left the screen, but its `closed` event waits for the next frame, as `opened` did.
  EXPECT_EQ(closed, 0);
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(sim().CloseTop());
}

TEST_F(AdsTest, AFreedAdLeavesTheScreenWithoutClosingAndItsPendingEventsAreDropped) {
  std::unique_ptr<InterstitialAd> ad;
  services().primary().LoadInterstitialAd("unit", AdRequest{},
                                          [&](std::unique_ptr<InterstitialAd> a, std::optional<AdError>) {
                                            ad = std::move(a);
                                          });
  Run(1);
  ASSERT_NE(ad, nullptr);
  ad->Show();  // `opened` is now under way
  // The ad is on screen as soon as Show returns, although its `opened` event is still pending.
  // That gap is what lets the ad be freed with an event outstanding.
  ASSERT_EQ(sim().OnScreen().size(), 1u);
  ad.reset();
  EXPECT_TRUE(sim().OnScreen().empty());
  EXPECT_TRUE(sim().LoadedFormats().empty());
  Run(1);  // the dropped event finds nothing (the sanitizers watch this)
}

TEST_F(AdsTest, ASecondaryPlacementMustBeLoadedBeforeAShowAndAShowUsesItUp) {
  // One object plays all three listener roles, so `heard` records the order of events across
  // initialization, loading and showing.
  struct Listener : SecondaryInitializationListener, SecondaryLoadListener, SecondaryShowListener {
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::vector<std::string> heard;
    // The service gets only a weak reference, so it can tell that a listener has gone without
    // touching the listener or keeping it alive.
    std::weak_ptr<const void> listenerLifetime() const override { return life; }
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(SecondaryInitializationError, const std::string&) override { heard.push_back("init-failed"); }
    void OnSecondaryAdsAdLoaded(const std::string&) override { heard.push_back("loaded"); }
    void OnSecondaryAdsFailedToLoad(const std::string&, SecondaryLoadError e, const std::string&) override {
      heard.push_back(ToString(e));
    }
    void OnSecondaryAdsShowFailure(const std::string&, SecondaryShowError e, const std::string&) override {
      heard.push_back(ToString(e));
    }
    void OnSecondaryAdsShowStart(const std::string&) override { heard.push_back("start"); }
    void OnSecondaryAdsShowClick(const std::string&) override { heard.push_back("click"); }
    void OnSecondaryAdsShowComplete(const std::string&, ShowCompletionState s) override { heard.push_back(ToString(s)); }
  };
  Listener listener;
  SecondaryAdService& secondary = services().secondary();
  // Shown before Initialize, so this yields NOT_INITIALIZED. The next Show comes after
  // initialization but before any Load and yields NOT_READY.
  secondary.Show("Interstitial_Android", &listener);
  secondary.Initialize("game", true, &listener);
  Run(1);
  secondary.Show("Interstitial_Android", &listener);
  secondary.Load("Interstitial_Android", &listener);
  Run(1);
  secondary.Show("Interstitial_Android", &listener);
  // The Show just above has used up the single load, so this one is refused with NOT_READY while
  // the first ad carries on to COMPLETED.
  secondary.Show("Interstitial_Android", &listener);
  Step();
  ASSERT_TRUE(sim().CloseTop());
  Step();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"NOT_INITIALIZED", "init", "NOT_READY", "loaded", "start",
                                                      "NOT_READY", "COMPLETED"}));
  // An empty placement throws straight at the caller and is not reported to the listener.
  EXPECT_THROW(secondary.Show("", &listener), std::invalid_argument);

  // A listener that has gone hears nothing more.
  secondary.Load("Interstitial_Android", &listener);
  // Dropping the token while the load is under way stands for the listener's end. The object
  // itself still exists, so `heard` can be read, and it must stay at the seven entries above.
  listener.life.reset();
  Run(1);
  EXPECT_EQ(listener.heard.size(), 7u);
}

}  // namespace
}  // namespace mf

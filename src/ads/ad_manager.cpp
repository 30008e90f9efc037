/*
 * Decides when ads are loaded, shown and replaced, using a primary ad service and a secondary one
 * that stands in for missing interstitial and rewarded ads. Start leads to the primary's
 * initialization; its first successful answer sets AdsInit and starts the staggered first loads,
 * while a failed one starts just the secondary. Until AdsInit is set, a primary show request does
 * nothing but ask for start-up again. After that a request shows the ad it finds or asks for a
 * load, and is not queued. Callbacks set the loaded and on-screen flags that later requests read,
 * so flags, owned ads and delayed reloads must change together.
 */
#include "ads/ad_manager.h"

#include <exception>
#include <sstream>
#include <utility>

#include "ads/secondary_show_relay.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/primary_ad_service.h"
#include "platform/ads/secondary_ad_service.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

// A load can fail with no ad and no error object; the log line then just ends after its colon.
std::string Text(const std::optional<AdError>& error) { return error ? error->ToString() : std::string(); }

// Reward amounts print as the number they are: "10", "2.5".
std::string Amount(double amount) {
  // The stream's default format drops trailing zeros and keeps six significant digits, so 10.0
  // gives "10" but 1234567 gives "1.23457e+06".
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

Ref<AdsAdmob> AdsAdmob::Instance;

// --- Lifecycle ---------------------------------------------------------------------------

void AdsAdmob::Awake() {
  // The newest manager wins: an older one is destroyed along with its whole game object before
  // Instance moves on. The comparison with this keeps a manager from destroying itself if it is
  // already the instance.
  if (AdsAdmob* older = Instance.get(); older && older != this) engine().Destroy(&older->gameObject());
  Instance = this;
  // Loaded ads and pending callbacks belong to this object, so it has to survive scene changes.
  engine().DontDestroyOnLoad(&gameObject());
}

void AdsAdmob::Start() {
  // The ids must be swapped before start-up is requested, because the loads that follow read these
  // fields. The rectangle shares the banner's test id, as both are banner views that differ in
  // size and position.
  if (TestMode) {
    SimplerBanner_ID = testBannerAdUnitId;
    AppOpen_ID = testAppOpenAdUnitId;
    InterstitialAd_ID = testInterstitialAdUnitId;
    RewardedAd_ID = testRewardedAdUnitId;
    RectangleAd_ID = testBannerAdUnitId;
  }
  StartAdmobInitilatzation();
}

// --- Start-up ----------------------------------------------------------------------------

bool AdsAdmob::CheckDeviceInternet() const {
  // This tells whether the device has a network, not whether an ad server answers, so loads that
  // pass this check can still fail.
  const NetworkReachability r = engine().device().internetReachability();
  return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

void AdsAdmob::StartAdmobInitilatzation() {
  // No retry timer: every show request comes back here while AdsInit is false. One start-up
  // at a time, though: a service that never answers is asked again only after a while.
  if (!CheckDeviceInternet()) return;
  const double now = engine().time().realtimeSinceStartup();
  // An empty mark means no start-up is pending. A set one blocks further requests until it is
  // kInitAnswerSeconds old; after that a silent service is asked again and the mark restarts from
  // now.
  if (initAskedAt_ && now - *initAskedAt_ < kInitAnswerSeconds) return;
  initAskedAt_ = now;
  // The answer may arrive after this manager has been destroyed, so the callback holds a Ref and
  // checks it instead of capturing a bare this.
  primary().Initialize([self = Ref<AdsAdmob>(this)](std::optional<InitializationStatus> status) {
    if (!self) return;
    // Any answer, good or bad, lifts the block, so after a failure the very next show request can
    // retry without waiting out kInitAnswerSeconds.
    self->initAskedAt_.reset();
    self->HandIntitializeStatus(std::move(status));
  });
}

void AdsAdmob::HandIntitializeStatus(std::optional<InitializationStatus> status) {
  // No status means the primary did not start. AdsInit is left as it was, so if it is still false,
  // later show requests keep retrying the primary.
  if (!status) {
    InitSecondaryAds();
    return;
  }
  // A late second answer must not run the loads again.
  if (AdsInit) return;
  // Set before the routine starts, so show requests made during the staggered loads go to their
  // own ad instead of back to start-up.
  AdsInit = true;
  StartRoutine(LoadAds());
}

Routine AdsAdmob::LoadAds() {
  // Spread over four seconds of game time so the loads do not arrive together.
  InitializeBannerAd();
  // Counted from the start, the banner loads at 0 s, the app-open ad at 1 s, the interstitial at 2
  // s, the rectangle at 3 s and the secondary service at 4 s. The primary rewarded ad is not among
  // them: ShowRewardedAd asks for it on first use.
  co_await WaitForSeconds{1};
  InitiializeAppOpenAd();
  co_await WaitForSeconds{1};
  InitiialzieIInterstitialAd();
  co_await WaitForSeconds{1};
  InitializeRectangleAds();
  co_await WaitForSeconds{1};
  InitSecondaryAds();
}

// --- Banner ------------------------------------------------------------------------------

void AdsAdmob::InitializeBannerAd() {
  // Leaving before the old view is destroyed keeps a banner that already works when the connection
  // is gone.
  if (!CheckDeviceInternet()) return;
  if (SmallBannerAdsView) SmallBannerAdsView->Destroy();
  SmallBannerAdsView = primary().CreateBannerView(SimplerBanner_ID, AdSize::Banner, AdPosition::Top);
  // The handlers are attached before LoadAd, so an answer cannot come before there is something to
  // receive it.
  BannerView& view = *SmallBannerAdsView;
  // The view belongs to this manager, so its events cannot outlive it.
  view.loaded.Add([this, v = &view] {
    Info("Banner view loaded an ad with response : " + v->GetResponseInfo().ToString());
    BannerAdLoaded = true;
  });
  // With the flag down, the next ShowBanner builds a new view instead of showing this one.
  view.failedToLoad.Add([this](const AdError& error) {
    Error("Banner view failed to load an ad with error : " + error.ToString());
    BannerAdLoaded = false;
  });
  view.fullScreenContentClosed.Add([this] {
    Info("Banner view full screen content closed.");
    BannerAdLoaded = false;
  });
  view.LoadAd(AdRequest{});
  // Hidden straight after the request, so a load that finishes later does not put the banner on
  // screen until ShowBanner asks for it.
  view.Hide();
}

void AdsAdmob::ShowBanner() {
  if (!AdsInit) {
    StartAdmobInitilatzation();
    return;
  }
  if (BannerAdLoaded && SmallBannerAdsView) {
    SmallBannerAdsView->Show();
  } else {
    // Loads hidden; a later ShowBanner shows it.
    InitializeBannerAd();
  }
}

void AdsAdmob::HideBanner() {
  // A view that is still loading needs no hiding: InitializeBannerAd has already hidden it.
  if (BannerAdLoaded && SmallBannerAdsView) SmallBannerAdsView->Hide();
}

// --- Medium rectangle --------------------------------------------------------------------

void AdsAdmob::InitializeRectangleAds() {
  // Follows the same steps as InitializeBannerAd with its own view and flag, so both sizes can be
  // loaded and shown independently.
  if (!CheckDeviceInternet()) return;
  if (RectangleAd) {
    RectangleAd->Destroy();
    RectangleAd.reset();
  }
  RectangleAd = primary().CreateBannerView(RectangleAd_ID, AdSize::MediumRectangle, AdPosition::BottomLeft);
  BannerView& view = *RectangleAd;
  view.loaded.Add([this, v = &view] {
    RectangleLoaded = true;
    Info("Rectangle view loaded an ad with response : " + v->GetResponseInfo().ToString());
  });
  view.failedToLoad.Add([this](const AdError& error) {
    RectangleLoaded = false;
    Error("Rectangle view failed to load an ad with error : " + error.ToString());
  });
  view.fullScreenContentClosed.Add([this] {
    RectangleLoaded = false;
    Info("Rectangle view full screen content closed.");
  });
  view.LoadAd(AdRequest{});
  // As with the banner, loading and showing are separate: only ShowRectangle makes it visible.
  view.Hide();
}

void AdsAdmob::ShowRectangle() {
  if (!AdsInit) {
    StartAdmobInitilatzation();
    return;
  }
  // This request only starts the load; the rectangle appears on a later ShowRectangle, once the
  // loaded event has set the flag.
  if (!RectangleLoaded) {
    InitializeRectangleAds();
    return;
  }
  if (RectangleAd) RectangleAd->Show();
}

void AdsAdmob::HideRectangle() {
  if (RectangleLoaded && RectangleAd) RectangleAd->Hide();
}

// --- App-open ad -------------------------------------------------------------------------

void AdsAdmob::InitiializeAppOpenAd() {
  // An ad on screen is never freed under the player; its close asks for the next one.
  if (appOpenOnScreen_) return;
  // Without a connection the old ad is kept, but the load is still attempted.
  if (CheckDeviceInternet() && App_Open_Ad) {
    // Reached only when no app-open ad is on screen and a replacement has a chance to load. The ad
    // is told to clean up before its owner lets go of it.
    App_Open_Ad->Destroy();
    App_Open_Ad.reset();
  }
  Info("Loading the app open ad.");
  primary().LoadAppOpenAd(AppOpen_ID, AdRequest{},
                          [self = Ref<AdsAdmob>(this)](std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                            AdsAdmob* me = self.get();
                            if (!me) return;
                            // Both conditions count as failure, so an ad delivered together with
                            // an error is dropped when the callback ends. The flag and any ad kept
                            // from before stay as they were.
                            if (!ad || error) {
                              me->Error("app open ad failed to load an ad with error : " + Text(error));
                              return;
                            }
                            me->AppOpenLoaded = true;
                            me->Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
                            // Ownership moves to the manager here and leaves the local pointer
                            // empty, so the response is logged before this line and the handlers
                            // are attached through the kept reference.
                            me->App_Open_Ad = std::move(ad);
                            AppOpenAd& kept = *me->App_Open_Ad;
                            // A plain pointer is enough in these handlers because the manager owns
                            // the ad that holds them. The load callback around them has no such
                            // tie and needs the Ref.
                            kept.opened.Add([me] {
                              me->appOpenOnScreen_ = true;
                              me->Info("App open ad full screen content opened.");
                            });
                            kept.closed.Add([me] {
                              // Must be cleared before the reload runs, or InitiializeAppOpenAd
                              // would return at its first check and no new ad would come.
                              me->appOpenOnScreen_ = false;
                              me->ShowBanner();
                              me->AppOpenLoaded = false;
                              // The reload destroys the very ad whose closed event is running now,
                              // so it is put off until this handler has returned.
                              me->Invoke([me] { me->InitiializeAppOpenAd(); }, 0.4);
                              me->Info("App open ad full screen content closed.");
                            });
                            kept.failedToOpen.Add([me](const AdError& e) {
                              me->appOpenOnScreen_ = false;
                              me->Error("App open ad failed to open full screen content with error : " + e.ToString());
                            });
                          });
}

// Asks the ad itself, not AppOpenLoaded, so an ad that is held but can no longer be shown counts
// as unavailable.
bool AdsAdmob::IsAppOpenAdAvailable() const { return App_Open_Ad && App_Open_Ad->CanShowAd(); }

void AdsAdmob::ShowAppOpen() {
  if (!AdsInit) {
    StartAdmobInitilatzation();
    return;
  }
  if (!AppOpenLoaded) {
    InitiializeAppOpenAd();
    return;
  }
  // An ad that cannot be shown at this moment is skipped without starting another load.
  if (App_Open_Ad && App_Open_Ad->CanShowAd()) App_Open_Ad->Show();
}

// --- Interstitial ------------------------------------------------------------------------

void AdsAdmob::InitiialzieIInterstitialAd() {
  // Keeps an ad that is being watched from being destroyed; its closed event schedules the reload.
  if (interstitialOnScreen_) return;
  if (CheckDeviceInternet() && InterStitialAdUnit) {
    InterStitialAdUnit->Destroy();
    InterStitialAdUnit.reset();
  }
  // Stamps the time of the real request, replacing the earlier mark set when the load was
  // scheduled. The mark is not checked here, otherwise a delayed load would be blocked by the mark
  // made for it.
  interstitialLoadAskedAt_ = engine().time().realtimeSinceStartup();
  primary().LoadInterstitialAd(
      InterstitialAd_ID, AdRequest{},
      [self = Ref<AdsAdmob>(this)](std::unique_ptr<InterstitialAd> ad, std::optional<AdError> error) {
        AdsAdmob* me = self.get();
        if (!me) return;
        // Cleared on failure as well as success, so the next ShowInterStitial that finds no ad may
        // ask again at once.
        me->interstitialLoadAskedAt_.reset();
        if (!ad || error) {
          me->Error("interstitial ad failed to load an ad with error : " + Text(error));
          return;
        }
        me->InterstitialLoaded = true;
        me->Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
        me->InterStitialAdUnit = std::move(ad);
        InterstitialAd& kept = *me->InterStitialAdUnit;
        kept.opened.Add([me] {
          me->interstitialOnScreen_ = true;
          me->Info("Interstitial ad full screen content opened.");
        });
        // Suppose the ad closes at 100.0 s: the mark is set to 100.0, the reload runs around 100.3
        // and sets it again, and the answer clears it. A show request after the old ad is gone but
        // before the answer gets the secondary ad and starts no second primary load.
        kept.closed.Add([me] {
          me->interstitialOnScreen_ = false;
          // From now until the reload answers, no other primary load is started.
          me->interstitialLoadAskedAt_ = me->engine().time().realtimeSinceStartup();
          // Delayed for the same reason as the app-open reload: it destroys the ad that is raising
          // this event.
          me->Invoke([me] { me->InitiialzieIInterstitialAd(); }, 0.3);
          me->Info("Interstitial ad full screen content closed.");
        });
        kept.failedToOpen.Add([me](const AdError& e) {
          me->interstitialOnScreen_ = false;
          me->Error("Interstitial ad failed to open full screen content with error : " + e.ToString());
        });
      });
}

bool AdsAdmob::InterstitialLoadOnItsWay() const {
  // False when nothing was asked, when the answer has come, or once kLoadAnswerSeconds have
  // passed. The last case keeps one lost answer from blocking primary loads for good.
  return interstitialLoadAskedAt_ &&
         engine().time().realtimeSinceStartup() - *interstitialLoadAskedAt_ < kLoadAnswerSeconds;
}

void AdsAdmob::ShowInterStitial() {
  if (!AdsInit) {
    StartAdmobInitilatzation();
    return;
  }
  // A failed reload leaves the flag set but no ad: that counts as not loaded, or no
  // interstitial would ever be shown again. Without a primary ad the secondary stands in;
  // a primary load is asked for unless one is on its way (one that never answers stops
  // counting after kLoadAnswerSeconds).
  if (!InterstitialLoaded || !InterStitialAdUnit) {
    ShowSecondaryInterstitial();
    if (InterstitialLoadOnItsWay()) return;
    // Marked now, not when the delayed call runs, so further requests within that half second do
    // not schedule more loads.
    interstitialLoadAskedAt_ = engine().time().realtimeSinceStartup();
    Invoke([this] { InitiialzieIInterstitialAd(); }, 0.5);
    return;
  }
  // Nothing is shown while a used ad waits for its reload.
  if (InterStitialAdUnit->CanShowAd()) InterStitialAdUnit->Show();
}

// --- Rewarded ad -------------------------------------------------------------------------

void AdsAdmob::InitializeRewardedAD() {
  // Same guard as for the other full-screen ads: the one being watched must not be replaced.
  if (rewardedOnScreen_) return;
  if (CheckDeviceInternet() && RewardedAdUnit) {
    RewardedAdUnit->Destroy();
    RewardedAdUnit.reset();
  }
  primary().LoadRewardedAd(RewardedAd_ID, AdRequest{},
                           [self = Ref<AdsAdmob>(this)](std::unique_ptr<RewardedAd> ad, std::optional<AdError> error) {
                             AdsAdmob* me = self.get();
                             if (!me) return;
                             // RewardedLoaded is not touched on failure. Where it is still false,
                             // the next ShowRewardedAd falls back to the secondary and asks the
                             // primary again.
                             if (!ad || error) {
                               me->Error("Rewarded ad failed to load an ad with error : " + Text(error));
                               return;
                             }
                             me->RewardedLoaded = true;
                             me->Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
                             me->RewardedAdUnit = std::move(ad);
                             RewardedAd& kept = *me->RewardedAdUnit;
                             kept.opened.Add([me] {
                               me->rewardedOnScreen_ = true;
                               me->Info("Rewarded ad full screen content opened.");
                             });
                             kept.closed.Add([me] {
                               me->rewardedOnScreen_ = false;
                               // Unlike the interstitial, the flag drops as soon as the ad closes,
                               // so a request made before the reload arrives goes to the secondary
                               // service.
                               me->RewardedLoaded = false;
                               me->Invoke([me] { me->InitializeRewardedAD(); }, 0.4);
                               me->Info("Rewarded ad full screen content closed.");
                             });
                             kept.failedToOpen.Add([me](const AdError& e) {
                               me->rewardedOnScreen_ = false;
                               // No reload starts from here; the lowered flag makes the next
                               // ShowRewardedAd ask for one.
                               me->RewardedLoaded = false;
                               me->Error("Rewarded ad failed to open full screen content with error : " + e.ToString());
                             });
                           });
}

void AdsAdmob::ShowRewardedAd() {
  if (!AdsInit) {
    StartAdmobInitilatzation();
    return;
  }
  if (!RewardedLoaded) {
    // The secondary gets its chance for this request, while the primary load scheduled next serves
    // a later one.
    ShowSecondaryRewardedVideo();
    Invoke([this] { InitializeRewardedAD(); }, 0.4);
    return;
  }
  if (RewardedAdUnit && RewardedAdUnit->CanShowAd()) {
    // The reward is only logged: the manager pays nothing.
    RewardedAdUnit->Show([self = Ref<AdsAdmob>(this)](const Reward& reward) {
      if (self) {
        self->Info("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + Amount(reward.amount) + ".");
      }
    });
  }
}

// --- Secondary service -------------------------------------------------------------------

bool AdsAdmob::SecondaryAllowed() const { return engine().device().systemMemorySize() > 1024; }

void AdsAdmob::InitSecondaryAds() {
  // Every platform other than iPhone gets the Android id, desktop included.
  _gameId = engine().device().platform() == RuntimePlatform::IPhonePlayer ? _iOSGameId : _androidGameId;
  try {
    // This manager is the listener, so the outcome arrives in OnInitializationComplete or
    // OnInitializationFailed. The memory limit is not checked here but before each load and show.
    secondary().Initialize(_gameId, testAdsSecondary, this);
  } catch (const std::exception& e) {
    // A failing ad service must not stop the game, so the exception ends as a log line.
    Info(std::string("Exception Generated") + e.what());
  }
}

void AdsAdmob::OnInitializationComplete() {
  Info("Secondary ads initialization complete.");
  // Loading waits for this event. Only the video placement is requested here, so that
  // ShowSecondaryInterstitial has something to show.
  LoadSecondaryInterstitialAd();
}

void AdsAdmob::OnInitializationFailed(SecondaryInitializationError error, const std::string& message) {
  Info(std::string("Secondary ads initialization failed: ") + ToString(error) + " - " + message);
}

void AdsAdmob::LoadSecondaryInterstitialAd() {
  // The limit is strict: a device reporting exactly 1024 is refused, one reporting 1025 is
  // allowed.
  if (!SecondaryAllowed()) return;
  try {
    secondary().Load(videoPlacement, this);
  } catch (const std::exception&) {
    // Load failures are not the game's concern; a later show asks again.
  }
}

void AdsAdmob::LoadRewardedAd() {
  if (!SecondaryAllowed()) return;
  try {
    secondary().Load(rewardedVideoPlacement, this);
  } catch (const std::exception&) {
  }
}

void AdsAdmob::ShowSecondaryInterstitial() {
  if (!SecondaryAllowed() || !secondary().IsInitialized()) return;
  try {
    // Permits one reload if this show fails. It is set before Show so that a failure reported
    // during the call already finds it.
    CanLoadAd = true;
    SecondaryShowRelay& relay = engine().Service<SecondaryShowRelay>();
    // BeginShow has to come before Show: when the ad ends, OnSecondaryAdsShowComplete asks this
    // same relay which time scale to bring back. The relay, not this manager, is passed as the
    // show listener.
    relay.BeginShow();
    secondary().Show(videoPlacement, &relay);
  } catch (const std::exception& e) {
    Info(std::string("Exception Generated") + e.what());
  }
}

void AdsAdmob::ShowSecondaryRewardedVideo() {
  if (!SecondaryAllowed() || !secondary().IsInitialized()) return;
  try {
    // Uses the same relay steps as the interstitial but leaves CanLoadAd alone, since that flag
    // only concerns the video placement.
    SecondaryShowRelay& relay = engine().Service<SecondaryShowRelay>();
    relay.BeginShow();
    secondary().Show(rewardedVideoPlacement, &relay);
  } catch (const std::exception& e) {
    Info(std::string("Exception Generated") + e.what());
  }
}

void AdsAdmob::LoadBannerAd() {
  if (!SecondaryAllowed()) return;
  try {
    // The position is set before the load because the banner is shown as soon as it arrives,
    // unlike the primary banner, which waits for a show request.
    secondary().SetBannerPosition(SecondaryBannerPosition::BottomCenter);
    secondary().LoadBanner(
        bannerPlacement,
        [self = Ref<AdsAdmob>(this)] {
          if (!self) return;
          // The outer try no longer protects this code when the callback runs after LoadBannerAd
          // has returned, so it needs its own.
          try {
            self->secondary().ShowBanner(self->bannerPlacement);
          } catch (const std::exception&) {
          }
        },
        [](const std::string&) {});
  } catch (const std::exception&) {
  }
}

void AdsAdmob::OnSecondaryAdsAdLoaded(const std::string& placementId) {
  Info("OnSecondaryAdsAdLoaded: " + placementId);
}

void AdsAdmob::OnSecondaryAdsFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                          const std::string& message) {
  Info("Error showing Ad Unit " + placementId + ": " + ToString(error) + " - " + message);
}

void AdsAdmob::OnSecondaryAdsShowFailure(const std::string& placementId, SecondaryShowError error,
                                         const std::string& message) {
  Info("OnSecondaryAdsShowFailure: " + placementId + ": " + ToString(error) + " - " + message);
  // Lowering the flag first limits this to one reload per show: a second failure report does
  // nothing until ShowSecondaryInterstitial raises it again. Failures of other placements are only
  // logged.
  if (placementId == videoPlacement && CanLoadAd) {
    CanLoadAd = false;
    Info("Inter Completed And Loaded Again");
    LoadSecondaryInterstitialAd();
  }
}

void AdsAdmob::OnSecondaryAdsShowStart(const std::string& placementId) {
  Info("OnSecondaryAdsShowStart: " + placementId);
}

void AdsAdmob::OnSecondaryAdsShowClick(const std::string& placementId) {
  Info("OnSecondaryAdsShowClick: " + placementId);
}

void AdsAdmob::OnSecondaryAdsShowComplete(const std::string& placementId, ShowCompletionState state) {
  // Exceptions are caught here so that a failed reload cannot skip restoring the time scale below.
  try {
    Info(std::string("OnSecondaryAdsShowComplete ") + ToString(state));
    // Only a video watched to completion is replaced here; another end state or another placement
    // goes straight on to the time scale.
    if (placementId == videoPlacement && state == ShowCompletionState::Completed) {
      Info("Inter Completed And Loaded Again");
      LoadSecondaryInterstitialAd();
    }
  } catch (const std::exception& e) {
    Info(std::string("Throwing Exception ") + e.what());
  }
  // Whatever happened above, the game goes on at the time scale it had when the show began:
  // running (1), or still paused behind a pause or failure window (0.001).
  engine().time().SetTimeScale(engine().Service<SecondaryShowRelay>().TimeScaleToRestore());
}

// --- Helpers -----------------------------------------------------------------------------

PrimaryAdService& AdsAdmob::primary() const { return engine().Service<AdServices>().primary(); }
// Like primary(), looked up through the engine on each call, so no service pointer is kept here
// that could go stale.
SecondaryAdService& AdsAdmob::secondary() const { return engine().Service<AdServices>().secondary(); }
void AdsAdmob::Info(const std::string& text) const { engine().log().Info(text); }
void AdsAdmob::Error(const std::string& text) const { engine().log().Error(text); }

}  // namespace mf

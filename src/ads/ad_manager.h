#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/secondary_listeners.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace mf {

class PrimaryAdService;
class SecondaryAdService;

// The game's one ad manager. It is created with the Splash scene, survives every scene load,
// and drives the primary ad service (banner, medium rectangle, app-open, interstitial and
// rewarded formats) and the secondary one, which stands in for interstitials and rewarded
// videos while the primary has none. Callers only ask it to show or hide a format; it decides
// whether anything can be shown, loads, reloads and falls back, and never reports back.
// Everything runs on the main loop; its delayed calls run in scaled game time.
class AdsAdmob : public Component,
                 public SecondaryInitializationListener,
                 public SecondaryLoadListener,
                 public SecondaryShowListener {
 public:
  // The live manager; reads empty once it has been destroyed.
  static Ref<AdsAdmob> Instance;

  // --- Settings (set by the Splash scene) ------------------------------------------------
  // Use the published test ad units below instead of the production ones.
  bool TestMode = false;
  std::string SimplerBanner_ID;
  std::string AppOpen_ID;
  std::string RectangleAd_ID;
  std::string InterstitialAd_ID;
  std::string RewardedAd_ID;
  // The test ad units TestMode switches to; the rectangle takes the banner's.
  std::string testBannerAdUnitId;
  std::string testAppOpenAdUnitId;
  std::string testInterstitialAdUnitId;
  std::string testRewardedAdUnitId;
  // The secondary service's game id per platform, its placements and its test flag.
  std::string _androidGameId;
  std::string _iOSGameId;
  std::string bannerPlacement = "banner";
  std::string videoPlacement = "Interstitial_Android";
  std::string rewardedVideoPlacement = "Rewarded_Android";
  bool testAdsSecondary = false;

  // --- State -----------------------------------------------------------------------------
  // The primary service has initialised.
  bool AdsInit = false;
  std::unique_ptr<BannerView> SmallBannerAdsView;
  bool BannerAdLoaded = false;
  // The banner was requested for the current gameplay visit; kept by the gameplay code.
  bool AlreadyDisplay = false;
  std::unique_ptr<AppOpenAd> App_Open_Ad;
  bool AppOpenLoaded = false;
  std::unique_ptr<BannerView> RectangleAd;
  bool RectangleLoaded = false;
  std::unique_ptr<InterstitialAd> InterStitialAdUnit;
  // Set by the first successful interstitial load and never cleared.
  bool InterstitialLoaded = false;
  std::unique_ptr<RewardedAd> RewardedAdUnit;
  bool RewardedLoaded = false;
  // The game id the secondary service was started with.
  std::string _gameId;
  // A secondary interstitial show was asked for; its failure reloads the placement once.
  bool CanLoadAd = false;

  // --- Lifecycle -------------------------------------------------------------------------
  // Replaces an older live manager (destroyed at the end of the frame) and stays across loads.
  void Awake() override;
  // Switches to the test ad units in TestMode, then starts the primary service.
  void Start() override;

  // --- Show and hide (never fail; they start what is missing) ----------------------------
  void ShowAppOpen();
  void ShowBanner();
  void HideBanner();
  void ShowRectangle();
  void HideRectangle();
  // The primary interstitial; while none is loaded (or its reload left no ad) and no load is
  // on its way, the secondary interstitial, with a primary load 0.5 s later.
  void ShowInterStitial();
  // The secondary interstitial, on devices above 1024 MB once the secondary service is up.
  void ShowSecondaryInterstitial();
  // The primary rewarded ad; while none is loaded, the secondary rewarded video and a primary
  // load 0.4 s later. It grants no reward.
  void ShowRewardedAd();
  void ShowSecondaryRewardedVideo();

  // --- Queries ---------------------------------------------------------------------------
  // True when the device reaches the internet by carrier data or a local network.
  bool CheckDeviceInternet() const;
  // An app-open ad is loaded and the service can show it.
  bool IsAppOpenAdAvailable() const;

  // --- Start-up and loads ----------------------------------------------------------------
  // Starts the primary service when there is a connection; nothing happens without one, nor
  // while a start-up asked less than kInitAnswerSeconds (3 s of real time) ago is still
  // unanswered. One that answered, even with a failure, may be started again at once.
  void StartAdmobInitilatzation();
  // The primary start-up answer: with a status, the formats load one second apart; without
  // one, only the secondary service is started.
  void HandIntitializeStatus(std::optional<InitializationStatus> status);
  // With a connection: replaces the banner view (top) and loads it hidden.
  void InitializeBannerAd();
  // With a connection: replaces the medium rectangle (bottom left) and loads it hidden.
  void InitializeRectangleAds();
  // Frees the old app-open ad (with a connection) and loads a new one.
  void InitiializeAppOpenAd();
  // Frees the old interstitial (with a connection) and loads a new one.
  void InitiialzieIInterstitialAd();
  // Frees the old rewarded ad (with a connection) and loads a new one.
  void InitializeRewardedAD();
  // Starts the secondary service with the platform's game id; the manager is its listener.
  void InitSecondaryAds();
  // Loads the secondary interstitial placement (above 1024 MB).
  void LoadSecondaryInterstitialAd();
  // Loads the secondary rewarded placement (above 1024 MB).
  void LoadRewardedAd();
  // Loads the secondary banner at the bottom centre and shows it once loaded (above 1024 MB).
  void LoadBannerAd();

  // --- Secondary service listener --------------------------------------------------------
  // Each logs what it heard. A completed interstitial placement, or a failed one after
  // ShowSecondaryInterstitial (CanLoadAd), loads the placement again; every completion puts
  // back the time scale in force when the show began (1 when none is known). Shows reach
  // these through the engine's SecondaryShowRelay, so a replaced manager loses none.
  std::weak_ptr<const void> listenerLifetime() const override { return listenerLife_; }
  void OnInitializationComplete() override;
  void OnInitializationFailed(SecondaryInitializationError error, const std::string& message) override;
  void OnSecondaryAdsAdLoaded(const std::string& placementId) override;
  void OnSecondaryAdsFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                  const std::string& message) override;
  void OnSecondaryAdsShowFailure(const std::string& placementId, SecondaryShowError error,
                                 const std::string& message) override;
  void OnSecondaryAdsShowStart(const std::string& placementId) override;
  void OnSecondaryAdsShowClick(const std::string& placementId) override;
  void OnSecondaryAdsShowComplete(const std::string& placementId, ShowCompletionState state) override;

 private:
  // How long (real seconds) an unanswered start-up blocks another.
  static constexpr double kInitAnswerSeconds = 3;
  // How long (real seconds) an unanswered primary interstitial load blocks another.
  static constexpr double kLoadAnswerSeconds = 5;

  // The token the secondary service holds while callbacks are under way; it expires with
  // the manager.
  std::shared_ptr<const int> listenerLife_ = std::make_shared<const int>(0);
  std::optional<double> initAskedAt_;
  // A full-screen ad between its opened and closed events: no reload may free it.
  bool appOpenOnScreen_ = false;
  bool interstitialOnScreen_ = false;
  bool rewardedOnScreen_ = false;
  // When a primary interstitial load was asked for (or became due after a close) and has
  // not answered yet; it counts as on its way for kLoadAnswerSeconds.
  std::optional<double> interstitialLoadAskedAt_;
  bool InterstitialLoadOnItsWay() const;

  // Banner, app-open, interstitial and rectangle one second apart, then the secondary service.
  Routine LoadAds();
  // The secondary service is used only on devices with more than 1024 MB.
  bool SecondaryAllowed() const;
  PrimaryAdService& primary() const;
  SecondaryAdService& secondary() const;
  void Info(const std::string& text) const;
  void Error(const std::string& text) const;
};

}  // namespace mf

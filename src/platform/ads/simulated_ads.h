#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/consent_service.h"
#include "platform/ads/secondary_ad_service.h"

namespace mf {

class Engine;

// The ad formats the simulation serves, with the names the console uses.
enum class SimulatedFormat {
  Banner,
  Rectangle,
  AppOpen,
  Interstitial,
  Rewarded,
  SecondaryInterstitial,
  SecondaryRewarded,
  SecondaryBanner,
};

// "banner", "rectangle", "appopen", "interstitial", "rewarded", "secondary-interstitial",
// "secondary-rewarded", "secondary-banner".
const char* ToString(SimulatedFormat format);
std::optional<SimulatedFormat> ParseSimulatedFormat(std::string_view name);

// How a start-up of the services ends: the primary reports a status, reports none, or
// never answers; the secondary completes (ok and none) or fails (fail).
enum class SimulatedInit { Ok, NoStatus, Fail };
// How a shown secondary placement ends.
enum class SimulatedShowOutcome { Completed, Skipped, Failed };

// What the simulated services do, set per run by the console or a test. A call takes the
// settings in force when it is made; changing them affects the calls that follow.
struct SimulatedAdSettings {
  SimulatedInit init = SimulatedInit::Ok;
  // Formats whose loads fail with "No fill.".
  std::set<SimulatedFormat> noFill;
  SimulatedShowOutcome secondaryShow = SimulatedShowOutcome::Completed;
  // The secondary service's start-up call throws, as an SDK that is not set up can.
  bool secondaryInitThrows = false;
  // The consent status the network reports once an update has completed.
  ConsentStatus consentStatus = ConsentStatus::NotRequired;
  // The status a dismissed consent form leaves behind.
  ConsentStatus consentAfterDismissal = ConsentStatus::Obtained;
  bool consentFormAvailable = true;
  // Real seconds an ad or form load takes, and a start-up or consent update.
  double loadSeconds = 0.5;
  double initSeconds = 0.5;
  // What a watched rewarded ad grants.
  Reward reward{"coins", 10};
  // The secondary service's placements, as set up on its dashboard.
  std::map<std::string, SimulatedFormat, std::less<>> placements{
      {"Interstitial_Android", SimulatedFormat::SecondaryInterstitial},
      {"Rewarded_Android", SimulatedFormat::SecondaryRewarded},
      {"Interstitial_iOS", SimulatedFormat::SecondaryInterstitial},
      {"Rewarded_iOS", SimulatedFormat::SecondaryRewarded},
      {"banner", SimulatedFormat::SecondaryBanner},
      {"Banner_Android", SimulatedFormat::SecondaryBanner},
      {"Banner_iOS", SimulatedFormat::SecondaryBanner},
  };
};

// One load or show asked of a service, with the clocks at the moment it was asked.
struct SimulatedAdCall {
  SimulatedFormat format;
  std::string id;  // ad-unit id or placement
  double realTime = 0;
  double gameTime = 0;
};

struct SimulatedSecondaryInit {
  std::string gameId;
  bool testMode = false;
};

// Everything the game asked of the services, in order.
struct SimulatedAdRecord {
  int primaryInitCalls = 0;
  std::vector<SimulatedSecondaryInit> secondaryInits;
  std::vector<SimulatedAdCall> loads;
  std::vector<SimulatedAdCall> shows;
  std::vector<ConsentRequestParameters> consentUpdates;
  int consentFormLoads = 0;
  int consentFormShows = 0;
};

// The secondary service's own state.
struct SimulatedSecondaryState {
  bool initialized = false;
  std::set<std::string, std::less<>> loadedPlacements;
  std::optional<SecondaryBannerPosition> bannerPosition;
  bool bannerLoaded = false;
  bool bannerVisible = false;
};

// What the simulation knows of each primary ad object it has handed out; the objects
// register themselves for their lifetime.
class SimulatedAdObject {
 public:
  virtual ~SimulatedAdObject() = default;
  virtual SimulatedFormat format() const = 0;
  // Holds an ad that is loaded and not used up.
  virtual bool ready() const = 0;
  // A banner in view with its ad.
  virtual bool visible() const { return false; }
  // A tap on a visible banner, which opens its full-screen content; false for other ads.
  virtual bool Click() { return false; }
};

// The simulated ad network and the phone's screen, shared by the three simulated services:
// the settings, the record of what was asked, the full-screen content on the screen and the
// live ad objects. Tests and the console read and set it; game code never sees it.
class SimulatedAds {
 public:
  explicit SimulatedAds(Engine& engine);
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;

  SimulatedAdSettings settings;
  SimulatedAdRecord record;
  SimulatedSecondaryState secondary;

  // --- Reading ---------------------------------------------------------------------------
  // Full-screen content on the screen, bottom first ("interstitial", "consent-form",
  // "banner-content", "secondary-interstitial", ...).
  std::vector<std::string> OnScreen() const;
  // Formats holding a loaded ad: primary ad objects and secondary placements.
  std::vector<SimulatedFormat> LoadedFormats() const;
  // Banners in view: primary banner views and the secondary banner; none while the device
  // has no connection (their ads stay loaded and come back with it).
  std::vector<SimulatedFormat> VisibleBanners() const;
  int LoadCount(SimulatedFormat format) const;
  int ShowCount(SimulatedFormat format) const;
  // The latest load of the format; nullptr when there was none.
  const SimulatedAdCall* LastLoad(SimulatedFormat format) const;

  // --- Acting as the user ----------------------------------------------------------------
  // Closes the topmost full-screen content; its closed callbacks follow on the main loop.
  // False when nothing is on the screen.
  bool CloseTop();
  // Taps the visible banner of the format, opening its full-screen content. False when no
  // such banner is in view.
  bool ClickBanner(SimulatedFormat format);

  // --- Used by the simulated services ----------------------------------------------------
  Engine& engine() const { return engine_; }
  // True when the device has a connection.
  bool online() const;
  // Runs `call` on the main loop once `realSeconds` have passed, never before the next frame.
  void Deliver(std::function<void()> call, double realSeconds = 0);
  // The error a load of the format made now ends with, if any.
  std::optional<AdError> LoadOutcome(SimulatedFormat format) const;
  // A fresh answer of the network for a served ad.
  ResponseInfo NextResponse();
  void RecordLoad(SimulatedFormat format, const std::string& id);
  void RecordShow(SimulatedFormat format, const std::string& id);

  // Puts content on the screen; `onClose` runs when the user closes it. `owner` identifies
  // the content for RemoveFromScreen.
  void PushScreen(std::string what, const void* owner, std::function<void()> onClose);
  // Takes the owner's content off the screen without closing it (the ad was freed).
  void RemoveFromScreen(const void* owner);

  void Register(SimulatedAdObject* object);
  void Unregister(SimulatedAdObject* object);

 private:
  struct Screen {
    std::string what;
    const void* owner;
    std::function<void()> onClose;
  };

  SimulatedAdCall Call(SimulatedFormat format, const std::string& id) const;

  Engine& engine_;
  std::vector<Screen> screen_;
  std::vector<SimulatedAdObject*> live_;
  int responses_ = 0;
};

}  // namespace mf

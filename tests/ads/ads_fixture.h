#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "ads/ad_manager.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/secondary_ad_service.h"
#include "platform/ads/simulated_ads.h"
#include "support/engine_fixture.h"

namespace mf::testing {

// An engine with the simulated ad services and, on demand, an ad manager with made-up ids.
class AdsTest : public EngineTest {
 protected:
  // Start-up with the default timings: primary answer 0.5 s, four loads 1 s apart, the
  // secondary service up at about 5 s and its interstitial loaded by 5.5 s.
  static constexpr double kStartUpSeconds = 6;

  AdServices& services() { return engine().Service<AdServices>(); }
  SimulatedAds& sim() { return services().simulation(); }

  AdsAdmob& AddManager(const std::function<void(AdsAdmob&)>& configure = {}) {
    AdsAdmob* made = nullptr;
    engine().Build([&] {
      AdsAdmob& ads = engine().CreateGameObject("AdsAdmob").AddComponent<AdsAdmob>();
      ads.SimplerBanner_ID = "unit/banner";
      ads.AppOpen_ID = "unit/app-open";
      ads.RectangleAd_ID = "unit/rectangle";
      ads.InterstitialAd_ID = "unit/interstitial";
      ads.RewardedAd_ID = "unit/rewarded";
      ads.testBannerAdUnitId = "test/banner";
      ads.testAppOpenAdUnitId = "test/app-open";
      ads.testInterstitialAdUnitId = "test/interstitial";
      ads.testRewardedAdUnitId = "test/rewarded";
      ads._androidGameId = "game-android";
      ads._iOSGameId = "game-ios";
      if (configure) configure(ads);
      made = &ads;
    });
    return *made;
  }

  // A manager that has gone through the whole start-up.
  AdsAdmob& StartedManager() {
    AdsAdmob& ads = AddManager();
    Run(kStartUpSeconds);
    return ads;
  }

  // Steps frames until `done` holds; false if it still does not after `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    const double until = engine().time().realtimeSinceStartup() + seconds;
    while (!done()) {
      if (engine().time().realtimeSinceStartup() >= until) return false;
      Step();
    }
    return true;
  }

  int LogCount(std::string_view text) {
    const auto& lines = engine().log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
      return l.text.find(text) != std::string::npos;
    }));
  }
  bool Logged(std::string_view text) { return LogCount(text) > 0; }
  bool LoggedError(std::string_view text) {
    for (const auto& l : engine().log().lines()) {
      if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  bool OnScreen(std::string_view what) {
    const auto screen = sim().OnScreen();
    return std::find(screen.begin(), screen.end(), what) != screen.end();
  }
  bool BannerVisible(SimulatedFormat format) {
    const auto banners = sim().VisibleBanners();
    return std::find(banners.begin(), banners.end(), format) != banners.end();
  }
  // Real and game seconds from now until the next load of `format` is asked for; the load
  // count must grow within `seconds`.
  struct Delay {
    bool happened = false;
    double real = 0;
    double game = 0;
  };
  Delay TimeUntilLoad(SimulatedFormat format, double seconds = 5) {
    const int before = sim().LoadCount(format);
    const double real0 = engine().time().realtimeSinceStartup();
    const double game0 = engine().time().time();
    Delay d;
    d.happened = RunUntil([&] { return sim().LoadCount(format) > before; }, seconds);
    if (d.happened) {
      const SimulatedAdCall* call = sim().LastLoad(format);
      d.real = call->realTime - real0;
      d.game = call->gameTime - game0;
    }
    return d;
  }
};

}  // namespace mf::testing

#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/ads/full_screen_ad.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/object.h"

namespace mf {

// A loaded full-screen ad of the simulated primary service. Shown, it stays on the screen
// until the user closes it (SimulatedAds::CloseTop), then fires `closed`; a second show
// fails to open, as a used ad does.
template <class Interface>
class SimulatedFullScreenAd : public Interface, public SimulatedAdObject, public Object {
 public:
  SimulatedFullScreenAd(SimulatedAds& sim, SimulatedFormat format, std::string adUnitId)
      : sim_(sim), format_(format), adUnitId_(std::move(adUnitId)), info_(sim.NextResponse()) {
    sim_.Register(this);
  }
  ~SimulatedFullScreenAd() override {
    sim_.RemoveFromScreen(this);
    sim_.Unregister(this);
  }

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Destroy() override {
    destroyed_ = true;
    sim_.RemoveFromScreen(this);
  }
  ResponseInfo GetResponseInfo() const override { return info_; }

  SimulatedFormat format() const override { return format_; }
  bool ready() const override { return CanShowAd(); }

 protected:
  // Shows the ad; `beforeClosed` runs on the main loop just ahead of `closed`.
  void Present(std::function<void()> beforeClosed) {
    if (destroyed_) return;
    sim_.RecordShow(format_, adUnitId_);
    Ref<SimulatedFullScreenAd> self(this);
    if (shown_) {
      sim_.Deliver([self] {
        if (self) self->failedToOpen.Invoke(AdError{4, "The ad has already been shown."});
      });
      return;
    }
    shown_ = true;
    sim_.Deliver([self] {
      if (self) self->opened.Invoke();
    });
    SimulatedAds* sim = &sim_;
    sim_.PushScreen(ToString(format_), this, [self, sim, beforeClosed] {
      sim->Deliver([self, beforeClosed] {
        if (!self) return;
        if (beforeClosed) beforeClosed();
        if (self) self->closed.Invoke();
      });
    });
  }

 private:
  SimulatedAds& sim_;
  SimulatedFormat format_;
  std::string adUnitId_;
  ResponseInfo info_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class SimulatedAppOpenAd final : public SimulatedFullScreenAd<AppOpenAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void Show() override { Present({}); }
};

class SimulatedInterstitialAd final : public SimulatedFullScreenAd<InterstitialAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  void Show() override { Present({}); }
};

class SimulatedRewardedAd final : public SimulatedFullScreenAd<RewardedAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;
  // The reward is granted when the user closes the watched ad.
  void Show(RewardCallback onReward) override {
    Present([onReward, reward = reward_] {
      if (onReward) onReward(reward);
    });
  }
  void SetReward(Reward reward) { reward_ = std::move(reward); }

 private:
  Reward reward_;
};

}  // namespace mf

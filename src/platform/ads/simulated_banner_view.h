#pragma once

#include <string>

#include "platform/ads/banner_view.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/object.h"

namespace mf {

// A banner view of the simulated primary service. Like a real one it is visible from its
// creation, so a loaded ad appears unless the view was hidden first. Its ad is served from
// the network as it shows: while the device has no connection the view shows nothing (it
// keeps its ad, loaded, and its shown or hidden state), and the ad is back once the
// connection is.
class SimulatedBannerView final : public BannerView, public SimulatedAdObject, public Object {
 public:
  SimulatedBannerView(SimulatedAds& sim, std::string adUnitId, AdSize size, AdPosition position);
  ~SimulatedBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Show() override { shown_ = true; }
  void Hide() override { shown_ = false; }
  void Destroy() override;
  ResponseInfo GetResponseInfo() const override { return info_; }

  SimulatedFormat format() const override;
  bool ready() const override { return hasAd_ && !destroyed_; }
  bool visible() const override { return ready() && shown_ && sim_.online(); }
  bool Click() override;

  AdPosition position() const { return position_; }

 private:
  SimulatedAds& sim_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  ResponseInfo info_;
  bool hasAd_ = false;
  bool shown_ = true;
  bool destroyed_ = false;
};

}  // namespace mf

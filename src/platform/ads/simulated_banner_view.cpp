/*
 * Runs a banner against the shared simulation. A load is recorded and its outcome fixed at once,
 * but the ad, its response info and the event come with a later delivery. A click covers the
 * screen, and closing that screen queues the closed event. After Destroy, loads, clicks and
 * pending answers do nothing.
 */
#include "platform/ads/simulated_banner_view.h"

#include <utility>

namespace mf {

SimulatedBannerView::SimulatedBannerView(SimulatedAds& sim, std::string adUnitId, AdSize size,
                                         AdPosition position)
    : sim_(sim), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
  sim_.Register(this);
}

SimulatedBannerView::~SimulatedBannerView() {
  sim_.RemoveFromScreen(this);
  sim_.Unregister(this);
}

SimulatedFormat SimulatedBannerView::format() const {
  return size_ == AdSize::MediumRectangle ? SimulatedFormat::Rectangle : SimulatedFormat::Banner;
}

void SimulatedBannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  sim_.RecordLoad(format(), adUnitId_);
  const std::optional<AdError> error = sim_.LoadOutcome(format());
  Ref<SimulatedBannerView> self(this);
  sim_.Deliver(
      [self, error] {
        SimulatedBannerView* view = self.get();
        if (!view || view->destroyed_) return;
        if (error) {
          // A failed reload also drops the ad an earlier load brought, so the view stops being
          // visible.
          view->hasAd_ = false;
          view->failedToLoad.Invoke(*error);
        } else {
          view->hasAd_ = true;
          view->info_ = view->sim_.NextResponse();
          view->loaded.Invoke();
        }
      },
      sim_.settings.loadSeconds);
}

void SimulatedBannerView::Destroy() {
  destroyed_ = true;
  sim_.RemoveFromScreen(this);
}

bool SimulatedBannerView::Click() {
  if (!visible()) return false;
  Ref<SimulatedBannerView> self(this);
  // Captured apart from self, so closing the screen does not have to reach through the view.
  SimulatedAds* sim = &sim_;
  sim_.PushScreen(std::string(ToString(format())) + "-content", this, [self, sim] {
    sim->Deliver([self] {
      if (self && !self->destroyed_) self->fullScreenContentClosed.Invoke();
    });
  });
  return true;
}

}  // namespace mf

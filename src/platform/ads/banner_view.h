#pragma once

#include "platform/ads/ad_types.h"
#include "platform/engine/event.h"

namespace mf {

// A banner view of the primary service: a strip of the screen that shows one ad. The view is
// visible once created; a loaded ad appears in it unless the view is hidden. Every event is
// delivered on the engine's main loop in a later frame than the call that caused it, and
// never after the view has been freed.
class BannerView {
 public:
  virtual ~BannerView() = default;

  // An ad arrived and sits in the view.
  Event<> loaded;
  // The load failed; the view keeps no ad.
  Event<AdError> failedToLoad;
  // The user opened the ad's full-screen content from the view and closed it again.
  Event<> fullScreenContentClosed;

  // Requests an ad for the view; `loaded` or `failedToLoad` follows.
  virtual void LoadAd(const AdRequest& request) = 0;
  // Makes the view (and its ad, once loaded) visible.
  virtual void Show() = 0;
  // Takes the view off the screen; its ad stays loaded.
  virtual void Hide() = 0;
  // Removes the view for good: it leaves the screen and no further event comes.
  virtual void Destroy() = 0;
  // The network's answer for the ad in the view; empty before one has loaded.
  virtual ResponseInfo GetResponseInfo() const = 0;
};

}  // namespace mf

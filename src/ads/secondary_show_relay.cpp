/*
 * Passes the callbacks of a secondary show to whichever ad manager is live when they arrive, and
 * keeps the time scale from the show's start. BeginShow has to run before the show, so that the
 * scale is on record for the completion. With no live manager, failure, start and click are
 * dropped.
 */
#include "ads/secondary_show_relay.h"

#include "ads/ad_manager.h"
#include "platform/engine/engine.h"

namespace mf {

SecondaryShowRelay::SecondaryShowRelay(Engine& engine) : engine_(engine) {}

void SecondaryShowRelay::BeginShow() {
  scaleAtShow_ = engine_.time().timeScale();
}

float SecondaryShowRelay::TimeScaleToRestore() const {
  return scaleAtShow_.value_or(1.0f);
}

void SecondaryShowRelay::OnSecondaryAdsShowFailure(const std::string& placementId,
                                                   SecondaryShowError error,
                                                   const std::string& message) {
  if (AdsAdmob* ads = AdsAdmob::Instance.get())
    ads->OnSecondaryAdsShowFailure(placementId, error, message);
}

void SecondaryShowRelay::OnSecondaryAdsShowStart(const std::string& placementId) {
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) ads->OnSecondaryAdsShowStart(placementId);
}

void SecondaryShowRelay::OnSecondaryAdsShowClick(const std::string& placementId) {
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) ads->OnSecondaryAdsShowClick(placementId);
}

void SecondaryShowRelay::OnSecondaryAdsShowComplete(const std::string& placementId,
                                                    ShowCompletionState state) {
  // The live manager puts the time scale back itself; with none left, the relay does.
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) {
    ads->OnSecondaryAdsShowComplete(placementId, state);
  } else {
    engine_.time().SetTimeScale(TimeScaleToRestore());
  }
  // Cleared last, because both branches above come before the remembered scale may go; from here
  // TimeScaleToRestore answers 1 until the next BeginShow.
  scaleAtShow_.reset();
}

}  // namespace mf

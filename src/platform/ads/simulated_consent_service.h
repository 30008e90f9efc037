#pragma once

#include "platform/ads/consent_service.h"
#include "platform/ads/simulated_ads.h"

namespace mf {

// The consent module over the simulation. The status reads unknown until an update has
// completed, then as the settings say. A shown form covers the screen until the user
// dismisses it (SimulatedAds::CloseTop), which leaves the status the settings give for a
// dismissal. Updates and form loads need a connection.
class SimulatedConsentService final : public ConsentService {
 public:
  explicit SimulatedConsentService(SimulatedAds& sim) : sim_(sim) {}

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback onUpdated) override;
  bool IsConsentFormAvailable() const override { return updated_ && sim_.settings.consentFormAvailable; }
  ConsentStatus consentStatus() const override {
    return updated_ ? sim_.settings.consentStatus : ConsentStatus::Unknown;
  }
  void LoadConsentForm(FormCallback onLoaded) override;

 private:
  SimulatedAds& sim_;
  bool updated_ = false;
};

}  // namespace mf

/*
 * Answers consent calls from the settings and connection of the shared simulation. A request is
 * recorded and its error decided at once, while the answer comes with a later delivery. An update
 * has to succeed before a form can be loaded, and dismissing the shown form writes the new status
 * into the settings.
 */
#include "platform/ads/simulated_consent_service.h"

#include <utility>

#include "platform/engine/object.h"

namespace mf {
namespace {

class SimulatedConsentForm final : public ConsentForm, public Object {
 public:
  explicit SimulatedConsentForm(SimulatedAds& sim) : sim_(sim) {}
  ~SimulatedConsentForm() override { sim_.RemoveFromScreen(this); }

  void Show(DismissCallback onDismissed) override {
    ++sim_.record.consentFormShows;
    // A form works once: a second Show is still counted, but it gets error 5 and puts nothing on
    // the screen.
    if (shown_) {
      sim_.Deliver([onDismissed] { onDismissed(FormError{5, "The form has already been used."}); });
      return;
    }
    shown_ = true;
    SimulatedAds* sim = &sim_;
    sim_.PushScreen("consent-form", this, [sim, onDismissed] {
      // Changed before the callback is queued, so a caller reading the status on dismissal finds
      // the new one.
      sim->settings.consentStatus = sim->settings.consentAfterDismissal;
      sim->Deliver([onDismissed] { onDismissed(std::nullopt); });
    });
  }

 private:
  SimulatedAds& sim_;
  bool shown_ = false;
};

}  // namespace

void SimulatedConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                       UpdateCallback onUpdated) {
  sim_.record.consentUpdates.push_back(parameters);
  std::optional<FormError> error;
  if (!sim_.online()) error = FormError{2, "Error making request: no internet connection."};
  sim_.Deliver(
      [this, error, onUpdated = std::move(onUpdated)] {
        // A later failed update leaves this set, so the status stays readable after one success.
        if (!error) updated_ = true;
        onUpdated(error);
      },
      sim_.settings.initSeconds);
}

void SimulatedConsentService::LoadConsentForm(FormCallback onLoaded) {
  ++sim_.record.consentFormLoads;
  std::optional<FormError> error;
  if (!sim_.online()) {
    error = FormError{2, "Error loading the form: no internet connection."};
  } else if (!IsConsentFormAvailable()) {
    error = FormError{1, "No available form can be built."};
  }
  sim_.Deliver(
      [this, error, onLoaded = std::move(onLoaded)] {
        if (error) {
          onLoaded(nullptr, error);
          return;
        }
        onLoaded(std::make_unique<SimulatedConsentForm>(sim_), std::nullopt);
      },
      sim_.settings.loadSeconds);
}

}  // namespace mf

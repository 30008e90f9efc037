/*
 * Runs the consent prompt as a chain of asynchronous steps, each started by the answer to the one
 * before. Awake requests the consent information, its answer leads to loading a form, and the
 * loaded form is shown if consent is required. A dismissal without an error goes back to loading;
 * an error, a missing form or a status other than required ends the chain.
 */
#include "ads/gdpr_script.h"

#include <utility>

#include "platform/ads/ad_services.h"
#include "platform/engine/engine.h"

namespace mf {

void GDPRScript::Awake() {
  ConsentDebugSettings debugSettings;
  debugSettings.debugGeography = DebugGeography::Eea;
  debugSettings.testDeviceHashedIds = {testDeviceHashedId};
  ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugSettings = std::move(debugSettings);
  // The answer may come after this component is gone, so the callback holds a Ref and does nothing
  // once that reads empty.
  consent().RequestConsentInfoUpdate(parameters, [self = Ref<GDPRScript>(this)](std::optional<FormError> error) {
    if (self) self->OnConsentInfoUpdated(std::move(error));
  });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<FormError> error) {
  if (error) {
    engine().log().Error(error->ToString());
    return;
  }
  if (consent().IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
  consent().LoadConsentForm(
      [self = Ref<GDPRScript>(this)](std::unique_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (self) self->OnConsentFormLoaded(std::move(form), std::move(error));
      });
}

void GDPRScript::OnConsentFormLoaded(std::unique_ptr<ConsentForm> form, std::optional<FormError> error) {
  if (error || !form) {
    if (error) engine().log().Error(error->ToString());
    return;
  }
  // Kept in the member because the form must outlive this call: its dismissal is reported later.
  _consentForm = std::move(form);
  if (consent().consentStatus() == ConsentStatus::Required) {
    _consentForm->Show([self = Ref<GDPRScript>(this)](std::optional<FormError> e) {
      if (self) self->OnConsentFormDismissed(std::move(e));
    });
  }
}

void GDPRScript::OnConsentFormDismissed(std::optional<FormError> error) {
  if (error) {
    engine().log().Error(error->ToString());
    return;
  }
  // Shown again only while consent is still required.
  LoadConsentForm();
}

ConsentService& GDPRScript::consent() const { return engine().Service<AdServices>().consent(); }

}  // namespace mf

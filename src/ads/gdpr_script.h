#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/consent_service.h"
#include "platform/engine/component.h"

namespace mf {

// The consent prompt. When its object is created it asks the consent module for the user's
// consent requirements (as a test device in the European Economic Area), loads the consent
// form when one is available and shows it while consent is required; after each dismissal
// the form is loaded again. It does not wait for the ad manager, nor the manager for it.
class GDPRScript : public Component {
 public:
  // Setting: the hashed id of the test device the debug geography applies to.
  std::string testDeviceHashedId;

  // The last consent form loaded, or none.
  std::unique_ptr<ConsentForm> _consentForm;

  // Requests the consent-information update.
  void Awake() override;
  // Loads a consent form; it is shown if consent is required once it has loaded.
  void LoadConsentForm();

 private:
  void OnConsentInfoUpdated(std::optional<FormError> error);
  void OnConsentFormLoaded(std::unique_ptr<ConsentForm> form, std::optional<FormError> error);
  void OnConsentFormDismissed(std::optional<FormError> error);
  ConsentService& consent() const;
};

}  // namespace mf

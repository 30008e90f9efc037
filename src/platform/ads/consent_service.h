#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mf {

// The user's consent to personalised ads, as the consent module knows it.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// Where the consent module pretends the device is, on test devices.
enum class DebugGeography { Disabled, Eea, NotEea };

const char* ToString(ConsentStatus status);
const char* ToString(DebugGeography geography);

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

// Why a consent call failed.
struct FormError {
  int code = 0;
  std::string message;
  // "<message> (code <code>)".
  std::string ToString() const;
};

// A loaded consent form. Shown, it covers the screen until the user dismisses it.
class ConsentForm {
 public:
  using DismissCallback = std::function<void(std::optional<FormError>)>;
  virtual ~ConsentForm() = default;
  // Shows the form; `onDismissed` follows its dismissal (no error), or the failure to show.
  virtual void Show(DismissCallback onDismissed) = 0;
};

// The primary service's consent module. Callbacks are delivered on the engine's main loop in
// a later frame than the call that caused them; a caller whose callback may outlive it guards
// the callback itself.
class ConsentService {
 public:
  using UpdateCallback = std::function<void(std::optional<FormError>)>;
  using FormCallback = std::function<void(std::unique_ptr<ConsentForm>, std::optional<FormError>)>;

  virtual ~ConsentService() = default;

  // Asks the network for the user's consent requirements; `onUpdated` receives no error
  // once consentStatus() and IsConsentFormAvailable() are up to date.
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                        UpdateCallback onUpdated) = 0;
  // Whether a consent form can be loaded, as of the last update.
  virtual bool IsConsentFormAvailable() const = 0;
  // Unknown until an update has completed.
  virtual ConsentStatus consentStatus() const = 0;
  // Loads a form; `onLoaded` receives the form and no error, or no form and the error.
  virtual void LoadConsentForm(FormCallback onLoaded) = 0;
};

}  // namespace mf

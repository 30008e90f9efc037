/*
 * Gives consent statuses, debug geographies and form errors their text form; the enum lookups are
 * plain switches, and an unlisted value yields "?" instead of failing.
 */
#include "platform/ads/consent_service.h"

namespace mf {

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "notrequired";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "?";
}

const char* ToString(DebugGeography geography) {
  switch (geography) {
    case DebugGeography::Disabled: return "disabled";
    case DebugGeography::Eea: return "eea";
    // The only name here with a hyphen; "notrequired" has none.
    case DebugGeography::NotEea: return "not-eea";
  }
  return "?";
}

std::string FormError::ToString() const {
  return message + " (code " + std::to_string(code) + ")";
}

}  // namespace mf

/*
 * Formats ad errors, served-ad answers and banner enums as text, with "?" for an enum value that
 * has no case.
 */
#include "platform/ads/ad_types.h"

namespace mf {

std::string AdError::ToString() const {
  // Code 3 with the message "No fill." gives "No fill. (code 3)".
  return message + " (code " + std::to_string(code) + ")";
}

std::string ResponseInfo::ToString() const {
  return "responseId: " + responseId + ", adapter: " + adapter;
}

const char* ToString(AdSize size) {
  switch (size) {
    case AdSize::Banner: return "Banner";
    case AdSize::MediumRectangle: return "MediumRectangle";
  }
  return "?";
}

const char* ToString(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::BottomLeft: return "BottomLeft";
  }
  return "?";
}

}  // namespace mf

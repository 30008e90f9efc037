#pragma once

#include <cstdint>
#include <string>

namespace mf {

// How the attribute tab writes its numbers (always with a '.' decimal point, whatever the
// device's language).

// General format: up to seven significant digits, no trailing zeros ("0.1", "154.6648").
std::string GeneralText(float value);
// Fixed two decimals ("0.30").
std::string TwoDecimalsText(float value);
// The nearest integer, a half going to the even neighbour (the rule prices and the rounded
// health and damage use); saturates at the ends of the 32-bit range.
std::int32_t RoundToInt(float value);

}  // namespace mf

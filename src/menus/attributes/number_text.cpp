/*
 * Formats floats for the attribute labels and rounds them to 32-bit integers for prices and
 * damage.
 */
#include "menus/attributes/number_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace mf {

std::string GeneralText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

std::string TwoDecimalsText(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  return buf;
}

std::int32_t RoundToInt(float value) {
  // NaN would slip past both range tests below, since its comparisons are false, and reach a cast
  // with no defined result.
  if (std::isnan(value)) return 0;
  // nearbyint rounds halves to even in the default rounding mode.
  const double rounded = std::nearbyint(static_cast<double>(value));
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  // Clamping must precede the cast, which is undefined outside the integer range. In range, 2.5
  // gives 2 and 3.5 gives 4.
  if (rounded >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace mf

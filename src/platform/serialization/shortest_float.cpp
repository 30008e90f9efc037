#include "platform/serialization/shortest_float.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace mf::serialization {
namespace {

// A finite value's shortest digits as fmt finds them (Dragonbox): value = 0.DIGITS... read
// as D.IGITS x 10^exponent, with no leading or trailing zero in `digits`.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Reads fmt's text ("-1.25e-07", "100000", "0.001") back into its digits and exponent.
Decimal DigitsOf(std::string_view text) {
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  int shift = 0;
  if (const std::size_t e = text.find('e'); e != std::string_view::npos) {
    shift = std::atoi(std::string(text.substr(e + 1)).c_str());
    text = text.substr(0, e);
  }
  int pointAt = static_cast<int>(text.size());  // digits before the point
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.') {
      pointAt = static_cast<int>(i);
    } else {
      d.digits += text[i];
    }
  }
  std::size_t lead = 0;
  while (lead + 1 < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = pointAt - 1 - static_cast<int>(lead) + shift;
  return d;
}

std::string Scientific(const Decimal& d) {
  std::string out(d.negative ? "-" : "");
  out += d.digits[0];
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  const int magnitude = std::abs(d.exponent);
  out += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

std::string Fixed(const Decimal& d) {
  std::string out(d.negative ? "-" : "");
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  } else if (n <= d.exponent + 1) {
    out += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
  } else {
    out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
  }
  return out;
}

// The shortest digits that read back as the value, written plainly or with an exponent,
// whichever is shorter (plainly on a tie): "0.1", "100", "1e+05", "2.5e-07". This is the
// standard library's shortest form (std::to_chars), which not every C++ library has.
template <class T>
std::string Shortest(T value) {
  std::string text = fmt::format("{}", value);
  if (!std::isfinite(value) || value == 0) return text;  // "inf", "-inf", "nan", "0", "-0"
  const Decimal d = DigitsOf(text);
  std::string fixed = Fixed(d);
  std::string scientific = Scientific(d);
  if (scientific.size() < fixed.size()) return scientific;
  // A whole number past the shortest digits is written with all of its exact digits
  // ("-1819133696", not "-1819133700"), the same length either way.
  if (d.exponent + 1 > static_cast<int>(d.digits.size())) return fmt::format("{:.0f}", value);
  return fixed;
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

double ShortestDouble(float value) {
  const std::string text = Shortest(value);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace mf::serialization

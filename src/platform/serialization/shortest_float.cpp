#include "platform/serialization/shortest_float.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace mf::serialization {
namespace {

template <class T>
std::string Shortest(T value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // Not reached: 64 characters hold any float or double.
  if (ec != std::errc{}) return std::to_string(value);
  return std::string(buf, end);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

double ShortestDouble(float value) {
  const std::string text = Shortest(value);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace mf::serialization

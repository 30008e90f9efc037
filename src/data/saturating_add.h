#pragma once

#include <cstdint>
#include <limits>

namespace mf {

// a + b, stopping at the 32-bit limits instead of overflowing (signed overflow is undefined
// in C++). Balances, rewards and counters add through this, so a huge reward or a long
// career pins the value at INT32_MAX rather than wrapping it negative.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace mf

#include "platform/engine/random.h"

#include <algorithm>

namespace mf {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

std::uint32_t Random::NextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
  // 24 bits give every float step of [0, 1], and dividing by 2^24 - 1 reaches 1 itself.
  const float unit = static_cast<float>(NextU32() >> 8) / 16777215.0f;
  if (unit == 1.0f) return max;
  // max - min rounds when the ends differ much in size, which could step past an end.
  return std::clamp(min + (max - min) * unit, std::min(min, max), std::max(min, max));
}

}  // namespace mf

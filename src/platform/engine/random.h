#pragma once

#include <cstdint>

namespace mf {

// Our own seeded generator (PCG32) with our own mapping to ranges, so a seed replays the
// same game on every machine and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x4d6172726f77ULL) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in the closed range [min, max] (both ends reachable).
  float Range(float min, float max);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace mf

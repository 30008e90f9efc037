/*
 * Checks the random generator: equal seeds give equal sequences, integer ranges leave out their
 * maximum, and float ranges include both ends. Integer ranges are sampled until each value has
 * turned up, while the float ends are reached directly through two seeds picked for their first
 * draw.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mf {
namespace {

TEST(RandomTest, TheSameSeedReplaysTheSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<std::uint32_t> fromA, fromB, fromC;
  for (int i = 0; i < 100; ++i) {
    fromA.push_back(a.NextU32());
    fromB.push_back(b.NextU32());
    fromC.push_back(c.NextU32());
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  EXPECT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
}

TEST(RandomTest, IntegerRangeIsHalfOpenWithBothEndsReachable) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 2}, {3, 7}, {-10, -4}, {-3, 3}, {0, 1}};
  Random random(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    // One counter for each value in the range: 3..7 has four, and a draw of 6 lands in slot 3.
    std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[static_cast<std::size_t>(v - c.min)];
    }
    for (int count : seen) EXPECT_GT(count, 0);
  }
  EXPECT_EQ(random.Range(5, 5), 5);  // empty: the minimum
  EXPECT_EQ(random.Range(5, 2), 5);
  // The width of this range, 4294967295, does not fit in an int, so computing it in int would
  // overflow.
  const int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

// Seeds whose first draw is the generator's highest and lowest 24-bit value, the draws that
// map to the ends of a float range.
constexpr std::uint64_t kTopSeed = 26551481;
constexpr std::uint64_t kBottomSeed = 55392234;

TEST(RandomTest, FloatRangeIsClosedWithBothEndsExact) {
  Random top(kTopSeed), bottom(kBottomSeed);
  // Confirms that the seeds still give the extreme draws; the shift drops the low 8 bits and
  // leaves 24.
  ASSERT_EQ(top.NextU32() >> 8, 0xFFFFFFu);
  ASSERT_EQ(bottom.NextU32() >> 8, 0u);
  struct Case {
    float min, max;
  };
  // The last two have ends so different in size that max - min rounds.
  const Case cases[] = {{0, 1}, {-5, 5}, {0.1f, 0.7f}, {-100, 0.1f}, {-9143410, -5.29773903f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    // A fresh generator for each check, since just the first draw of the seed is the extreme one.
    EXPECT_EQ(Random(kTopSeed).Range(c.min, c.max), c.max);
    EXPECT_EQ(Random(kBottomSeed).Range(c.min, c.max), c.min);
    Random random(3);
    for (int i = 0; i < 20000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
    }
  }
  EXPECT_EQ(Random(1).Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace mf

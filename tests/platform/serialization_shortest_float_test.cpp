/*
 * Checks that ShortestText prints a float or double with the fewest digits that read back as the
 * same value, and that ShortestDouble gives the double which a float's short text names. A table
 * fixes the form for chosen values; where the standard library offers to_chars for floating point,
 * random bit patterns are compared with it too.
 */
#include "platform/serialization/shortest_float.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace mf::serialization {
namespace {

TEST(ShortestFloatTest, PrintsTheShortestTextThatReadsBackAsTheSameValue) {
  struct Case {
    float value;
    const char* text;
  };
  // The exponent form is used only where it is shorter: 100000 becomes 1e+05, but 0.001 stays, as
  // 1e-03 is just as long.
  const Case cases[] = {
      {0.1f, "0.1"},        {1.0f, "1"},         {37.5f, "37.5"},
      {2.5e-7f, "2.5e-07"}, {-0.0f, "-0"},       {std::numeric_limits<float>::infinity(), "inf"},
      {1e5f, "1e+05"},      {123456.0f, "123456"}, {0.001f, "0.001"},
      {1e-5f, "1e-05"},     {-2.5f, "-2.5"},     {3.4028235e38f, "3.4028235e+38"},
      {12345678.0f, "12345678"}, {1.5e-45f, "1e-45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortestText(c.value), c.text);
  }
  EXPECT_EQ(ShortestText(0.1), "0.1");
  EXPECT_EQ(ShortestText(1e30), "1e+30");
  EXPECT_EQ(ShortestText(1e15), "1e+15");
  EXPECT_EQ(ShortestText(1e100), "1e+100");
  EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
  // The float's text, not the double nearest the float.
  EXPECT_EQ(ShortestDouble(0.1f), 0.1);
  EXPECT_EQ(ShortestDouble(0.75f), 0.75);
}

#if defined(__cpp_lib_to_chars)
// The text saved files and the console have always held: the standard library's shortest
// form, for values spread over every exponent.
template <class T, class Bits>
void ExpectSameAsStandardLibrary(std::mt19937_64& random, int count) {
  for (int i = 0; i < count; ++i) {
    // Raw bits can also give subnormals, infinities and NaNs. Texts are compared below because a
    // NaN does not equal itself.
    const Bits bits = static_cast<Bits>(random());
    T value;
    std::memcpy(&value, &bits, sizeof value);
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    ASSERT_EQ(ec, std::errc{});
    ASSERT_EQ(ShortestText(value), std::string(buf, end)) << "bits " << bits;
  }
}

TEST(ShortestFloatTest, MatchesTheStandardLibrarysShortestForm) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(20261224);
  ExpectSameAsStandardLibrary<float, std::uint32_t>(random, 200000);
  ExpectSameAsStandardLibrary<double, std::uint64_t>(random, 200000);
}
#endif

}  // namespace
}  // namespace mf::serialization

#include "platform/serialization/shortest_float.h"

#include <gtest/gtest.h>

#include <limits>

namespace mf::serialization {
namespace {

TEST(ShortestFloatTest, PrintsTheShortestTextThatReadsBackAsTheSameValue) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},        {1.0f, "1"},   {37.5f, "37.5"},
      {2.5e-7f, "2.5e-07"}, {-0.0f, "-0"}, {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortestText(c.value), c.text);
  }
  EXPECT_EQ(ShortestText(0.1), "0.1");
  EXPECT_EQ(ShortestText(1e30), "1e+30");
  // The float's text, not the double nearest the float.
  EXPECT_EQ(ShortestDouble(0.1f), 0.1);
  EXPECT_EQ(ShortestDouble(0.75f), 0.75);
}

}  // namespace
}  // namespace mf::serialization

/*
 * Checks the conversions of floats into label texts and whole numbers against small tables of
 * expected results.
 */
#include "menus/attributes/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace mf {
namespace {

TEST(NumberText, FormatsAsTheAttributeTabShowsNumbers) {
  struct Case {
    float value;
    const char* general;
    const char* twoDecimals;
  };
  // The general form drops trailing zeros and keeps seven significant digits, so 154.66481 gives
  // 154.6648; the other form has two decimals throughout.
  const Case cases[] = {
      {0.1f, "0.1", "0.10"},     {0.3f, "0.3", "0.30"},   {154.66481f, "154.6648", "154.66"},
      {100.0f, "100", "100.00"}, {0.35f, "0.35", "0.35"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general);
    EXPECT_EQ(GeneralText(c.value), c.general);
    EXPECT_EQ(TwoDecimalsText(c.value), c.twoDecimals);
  }
}

TEST(NumberText, RoundsHalvesToEvenAndSaturates) {
  struct Case {
    float value;
    int rounded;
  };
  // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. Values beyond int are clamped
  // and NaN gives 0, because a plain cast of those is undefined.
  const Case cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {41.0f, 41},
      {154.66f, 155},
      {174.71f, 175},
      {-2.5f, -2},
      {3e10f, std::numeric_limits<int>::max()},
      {-3e10f, std::numeric_limits<int>::min()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToInt(c.value), c.rounded);
  }
}

}  // namespace
}  // namespace mf

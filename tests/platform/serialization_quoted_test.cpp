/*
 * Checks that Quoted puts a text between double quotes and escapes quotes, backslashes and control
 * characters, so that it stays on one line.
 */
#include "platform/serialization/quoted.h"

#include <gtest/gtest.h>

namespace mf::serialization {
namespace {

TEST(QuotedTest, KeepsEveryTextOnOneLine) {
  const struct {
    // A view carries its length, so the NUL in one case is part of the text.
    std::string_view text;
    const char* shown;
  } cases[] = {
      {"", "\"\""},
      {"Hunt", "\"Hunt\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
      {std::string_view("\x01\x7f\0", 3), "\"\\x01\\x7f\\x00\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // text that is not ASCII passes as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(Quoted(c.text), c.shown);
  }
}

}  // namespace
}  // namespace mf::serialization

/*
 * Checks that FindInvalidUtf8 returns nullopt for well-formed text and otherwise the byte offset
 * where the first ill-formed sequence starts. The valid samples sit on the edges of the allowed
 * ranges, and many of the faulty ones lie just beyond them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/serialization/utf8.h"

namespace mf::serialization {
namespace {

TEST(Utf8Test, AcceptsEveryBoundaryOfTheWellFormedRanges) {
  const char* const valid[] = {
      "",
      "plain ASCII \x7f",
      "\xC2\x80 \xDF\xBF",                  // U+0080, U+07FF
      "\xE0\xA0\x80 \xED\x9F\xBF",          // U+0800, U+D7FF (just below the surrogates)
      "\xEE\x80\x80 \xEF\xBF\xBF",          // U+E000, U+FFFF
      "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF",  // U+10000, U+10FFFF
      "Kåre 鹿 🦌",
  };
  for (const char* text : valid) EXPECT_EQ(FindInvalidUtf8(text), std::nullopt) << text;
}

TEST(Utf8Test, FindsTheStartOfTheFirstIllFormedSequence) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t offset;
  };
  // A broken sequence is reported at its lead byte, not at the byte that broke it: "\xE2\x82Z"
  // goes wrong at Z but gives 0. Offsets count bytes, so a fault after é, which takes two, is at
  // 2.
  const Case cases[] = {
      {"stray continuation", "ab\x80", 2},
      {"overlong 2-byte C0", "\xC0\xAF", 0},
      {"overlong 2-byte C1", "a\xC1\xBF", 1},
      {"overlong 3-byte", "\xE0\x9F\xBF", 0},
      {"overlong 4-byte", "\xF0\x8F\xBF\xBF", 0},
      {"high surrogate", "x\xED\xA0\x80", 1},
      {"low surrogate", "\xED\xBF\xBF", 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"lead F5", "\xF5\x80\x80\x80", 0},
      {"lead FF", "\xFF", 0},
      {"cut at the end", "ok\xE2\x82", 2},
      {"cut by ASCII", "\xE2\x82Z", 0},
      {"bad third byte", "\xF0\x90\x41\x80", 0},
      {"after valid multibyte", "é\xC3", 2},
      {"NUL is fine, the cut is not", std::string("\0\xC3", 2), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindInvalidUtf8(c.text), c.offset) << c.name;
}

}  // namespace
}  // namespace mf::serialization

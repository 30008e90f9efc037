/*
 * Checks how command-line arguments become host options and where the default data directory lies.
 * ParseHostOptions takes the arguments without a program name and returns a result that is empty
 * on failure, with the reason left in the caller's error string. DefaultDataDirectory gets the XDG
 * and home values as parameters, so its cases leave the process environment alone. The two tests
 * with many inputs run through tables, and a trace names the row that failed.
 */
#include "hosts/host_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace mf {
namespace {

using ::testing::HasSubstr;
using Args = std::vector<std::string_view>;

TEST(HostOptions, ReadsEveryOptionInBothForms) {
  std::string error;
  // The two ways to give a value are mixed on purpose: a parser that took one argument too many or
  // too few after "--data-dir saves" would misread "--seed=42" next.
  const auto o = ParseHostOptions({"--headless", "--data-dir", "saves", "--seed=42", "--script",
                                   "play.txt", "--start-scene=MainMenu"},
                                  error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->dataDirectory, std::filesystem::path("saves"));
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->script, std::filesystem::path("play.txt"));
  EXPECT_EQ(o->startScene, "MainMenu");

  // No arguments is valid input. The directory and the seed stay unset, so a caller can tell "not
  // given" from a given value such as seed 0.
  const auto defaults = ParseHostOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  EXPECT_FALSE(defaults->dataDirectory);
  EXPECT_FALSE(defaults->seed);
  EXPECT_EQ(defaults->startScene, "Splash");
}

TEST(HostOptions, RejectsWhatItDoesNotKnow) {
  struct Case {
    Args args;
    const char* error;
  };
  // The long seed is 2^64, one past the largest unsigned 64-bit number, and must be refused rather
  // than wrap to 0.
  const Case cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"-x"}, "unknown option -x"},
      {{"play.txt"}, "unexpected argument \"play.txt\""},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--script="}, "--script needs a non-empty value"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "12abc"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(ParseHostOptions(c.args, error));
    EXPECT_THAT(error, HasSubstr(c.error));
  }
}

TEST(HostOptions, DefaultDataDirectoryFollowsXdgThenHome) {
  // Absolute paths that name nothing on the machine; the function only composes them.
  const std::string root = std::filesystem::temp_directory_path().string();
  const std::string xdgDir = root + "/xdg", homeDir = root + "/home";
  const std::filesystem::path underHome = std::filesystem::path(homeDir) / ".local/share/marrowfen";
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> expected;
  };
  // An empty value counts as unset, for XDG and home alike; with neither usable there is no
  // directory at all, not a relative one.
  const Case cases[] = {
      {xdgDir.c_str(), homeDir.c_str(), std::filesystem::path(xdgDir) / "marrowfen"},
      {nullptr, homeDir.c_str(), underHome},
      {"", homeDir.c_str(), underHome},
      {"relative/dir", homeDir.c_str(), underHome},  // XDG paths must be absolute
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    EXPECT_EQ(DefaultDataDirectory(c.xdg, c.home), c.expected);
  }
}

}  // namespace
}  // namespace mf

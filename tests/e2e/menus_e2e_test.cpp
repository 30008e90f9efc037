// The splash, the main menu, the map screen and the settings, played through the real
// binary's console over a fresh data directory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "console_run.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testing::Lines;

// Plays console scripts through the real binary and compares the lines it prints with what each
// screen should show. Every test goes through Play, which checks the exit status and the absence
// of error lines, so the test bodies check only their own screen's output. googletest builds a new
// fixture for each test, so no saved state passes from one test to the next.
class MenusEndToEnd : public ::testing::Test {
 protected:
  testing::ConsoleRun Play(const char* script, const std::string& start = "") {
    // `start` is appended straight after the quoted data directory, so a non-empty value must
    // begin with a space, as PlayFromMenu's does.
    testing::ConsoleRun run = testing::RunConsole(
        work.path(), "--data-dir " + testing::Quoted(data.path().string()) + start + " --script " + testing::E2eScript(script));
    // These checks don't stop the test: the run is still returned, and the caller's comparisons
    // add their own failures.
    EXPECT_EQ(run.status, 0) << ::testing::PrintToString(run.out);
    EXPECT_THAT(run.out, Not(Contains(StartsWith("error:"))));
    return run;
  }
  testing::ConsoleRun PlayFromMenu(const char* script) { return Play(script, " --start-scene MainMenu"); }
  static Lines Head(const Lines& lines, std::size_t n) {
    // Clamped to the output's length, so a run that printed too little fails the caller's
    // comparison instead of reading past the end.
    return Lines(lines.begin(), lines.begin() + static_cast<long>(std::min(n, lines.size())));
  }
  static std::size_t CountStarting(const Lines& lines, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& line : lines) n += line.starts_with(prefix);
    return n;
  }

  testing::TempDir work, data;
};

TEST_F(MenusEndToEnd, TheSplashLeadsThroughThePrivacyPanelToTheMainMenu) {
  const testing::ConsoleRun run = Play("boot_to_menu.txt");
  EXPECT_EQ(Head(run.out, 4), (Lines{"Splash 0", "false", "true", "true"}));
  EXPECT_THAT(run.out, Contains("onScreen = appopen"));
  EXPECT_THAT(run.out, Contains("info: App open ad full screen content opened."));
  // Four head lines plus seven tail lines: with 11 the tail starts at index 4, just after the
  // head, so the two never overlap.
  ASSERT_GE(run.out.size(), 11u);
  const Lines tail(run.out.end() - 7, run.out.end());
  EXPECT_EQ(tail[0], "MainMenu 1");
  EXPECT_EQ(tail[1], "true");  // the main menu
  EXPECT_EQ(tail[2], "true");  // the current animal's model
  EXPECT_EQ(tail[5], "info: maninmenu");
  EXPECT_EQ(tail[6], "none");  // nothing opened in the browser
}

TEST_F(MenusEndToEnd, TheMapScreenFollowsTheNavigatorAndPlayLoadsTheGameplayScene) {
  const testing::ConsoleRun run = PlayFromMenu("map_selection.txt");
  const Lines expected = {
      "Amber Savanna", "1/20", "Level 1",
      "2/20", "Level 2", "btnStart: Text(text=\"Play\"), Button(interactable=false)",
      "1/20", "1/10",
      " Survival Mode ", " You have to kill each Animal to earn Coins ", "50 Coins per Kill",
      "Marrowfen Delta", "Amber Savanna",
      "MainMenu 1",
      "loadingSlider: Slider(value=0, min=0, max=100, interactable=false)",
      "loadingSlider: Slider(value=0, min=0, max=100, interactable=false)",  // still for 5 s
      "GamePlay 2",
  };
  // The whole output is compared, so one extra, missing or reordered line fails.
  EXPECT_EQ(run.out, expected);
}

TEST_F(MenusEndToEnd, SettingsStoreTheirChoicesAndTheBackKeyOpensOnePrompt) {
  const testing::ConsoleRun run = PlayFromMenu("settings_and_exit.txt");
  EXPECT_EQ(Head(run.out, 10), (Lines{"0.4", "0.6", "1", "2", "0", "2", "1", "2", "0", "true"}));
  // Both No clicks found exactly one prompt; none is left.
  EXPECT_EQ(CountStarting(run.out, "winExit"), 0u);
  EXPECT_EQ(CountStarting(run.out, "menuObj"), 1u);
}

TEST_F(MenusEndToEnd, HomeFromGameplayOpensTheAnimalSelectionWithOneTopPanel) {
  const testing::ConsoleRun run = PlayFromMenu("back_from_gameplay.txt");
  EXPECT_EQ(Head(run.out, 2), (Lines{"GamePlay 2", "MainMenu 1"}));
  EXPECT_EQ(CountStarting(run.out, "winTopPanel"), 1u);
  EXPECT_EQ(CountStarting(run.out, "characterSelectionObj"), 1u);
  EXPECT_EQ(CountStarting(run.out, "menuObj"), 0u);
  // The match is by prefix, so a line for any object whose name begins with "cam" would count too;
  // "characterSelectionObj" does not.
  EXPECT_EQ(CountStarting(run.out, "cam"), 0u);  // the menu camera is off on that screen
}

}  // namespace
}  // namespace mf

// Windows that take the touches landing on them, played through the real binary's console
// over a fresh data directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "console_run.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::Lines;

class WindowsEndToEnd : public ::testing::Test {
 protected:
  Lines Play(const char* script, const char* scene) {
    const testing::ConsoleRun run =
        testing::RunConsole(work.path(), "--data-dir " + testing::Quoted(data.path().string()) + " --start-scene " +
                                             scene + " --script " + testing::E2eScript(script));
    // The refused clicks are errors, so the run ends with status 1.
    EXPECT_EQ(run.status, 1) << ::testing::PrintToString(run.out);
    return run.out;
  }

  testing::TempDir work, data;
};

TEST_F(WindowsEndToEnd, TheExitPromptAndTheStoreCoverWhatLiesUnderThem) {
  const Lines expected = {
      // One prompt: the Exit control under it is refused.
      "error: \"OnExitClick\" is covered by \"winExit\"",
      "winExit: ExitManager",
      "  Backdrop: Image(picture=\"\", fill=1)",
      "  Image: Image(picture=\"Panel_Exit\", fill=1)",
      "  Text: Text(text=\"Do you want to quit?\")",
      "  btnYes: Text(text=\"Yes\"), Button(interactable=true)",
      "  btnNo: Text(text=\"No\"), Button(interactable=true)",
      // The store is never left open over another screen.
      "error: \"winTopPanel/OnBackButtonClick\" is covered by \"winStore\"",
      "error: \"characterSelectionObj/btnSettings\" is covered by \"winStore\"",
      "error: \"winTopPanel/btnStore\" is covered by \"winStore\"",
      "true",
      "error: no object \"winStore\"",
      "true",
      // Shared names: the error lists the matches, a number reaches each one.
      "error: 8 active objects match \"Text\"; add #N for the Nth in hierarchy order: "
      "#1 winSettings/Text, #2 winSettings/Text, #3 winSettings/Text, #4 winSettings/Text, "
      "#5 winSettings/QualityLevel0/Text, #6 winSettings/QualityLevel1/Text, "
      "#7 winSettings/QualityLevel2/Text, #8 winSettings/Text",
      "Music",
      "Button sounds",
      "error: no active object \"Text#40\"",
  };
  EXPECT_EQ(Play("windows_menu.txt", "MainMenu"), expected);
}

TEST_F(WindowsEndToEnd, TheHudsPauseIsCoveredByEveryWindowOverIt) {
  const Lines out = Play("windows_gameplay.txt", "GamePlay");
  const Lines head(out.begin(), out.begin() + std::min<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(out.size())));
  // No "00:00" behind the intro dialog; a second pause window cannot be opened.
  EXPECT_EQ(head, (Lines{"false", "error: \"btnPause\" is covered by \"winPause\"", "0.001", "winPause: PopupHandler"}));
  ASSERT_GE(out.size(), 11u);
  const Lines tail(out.end() - 11, out.end());
  const Lines expected = {
      "1",  // resumed
      "error: 2 active objects match \"Caption\"; add #N for the Nth in hierarchy order: "
      "#1 GamePlayUIHandler/Caption, #2 GamePlayUIHandler/Caption",
      "Diamonds",
      "killed Animal_Gazelle Gazelle",
      "true",
      // Behind the success window the world runs on at full speed.
      "error: \"btnPause\" is covered by \"winLevelUp\"",
      "1",
      // The timed second mission shows its countdown, and fails.
      "true",
      "true",
      "error: \"btnPause\" is covered by \"winLevelFailed\"",
      "0.001",
  };
  EXPECT_EQ(tail, expected);
}

}  // namespace
}  // namespace mf

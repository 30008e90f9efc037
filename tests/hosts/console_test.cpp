/*
 * Feeds scripts to the console over a small hand-built menu scene and checks what a run leaves
 * behind: its output lines, its exit status and the state of the engine. The end of a script quits
 * the game, so a test that needs a second run must call Restart and then LoadMenu. The last two
 * tests go below the console, straight to SplitCommandLine and RunCommandLine.
 */
#include "hosts/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "hosts/command_runner.h"
#include "hosts/commands.h"
#include "platform/engine/automation.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/text.h"
#include "console_fixture.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::Lines;

// Saves a value when the game quits, as the game's managers do.
struct QuitRecorder : Component {
  void OnApplicationQuit() override { engine().prefs().SetInt("QuitSeen", 1); }
};

// A scene with a label and a button that renames it.
class ConsoleTest : public testing::ConsoleFixture {
 protected:
  ConsoleTest() { LoadMenu(); }

  // Kept apart from the constructor because a test that restarts the engine has to register and
  // load the scene again. The click handler's reference to label is bound to the Text component
  // itself, so it outlives the builder and holds as long as the component does.
  void LoadMenu() {
    engine().scenes().Register("Menu", 1, [](Engine& e) {
      GameObject& root = e.CreateGameObject("Canvas");
      root.AddComponent<QuitRecorder>();
      auto& label = e.CreateGameObject("txtTitle", &root).AddComponent<Text>();
      label.text = "Marrowfen";
      e.CreateGameObject("btnRename", &root).AddComponent<Button>().onClick.Add([&label] {
        label.text = "Renamed";
      });
    });
    EngineHost::LoadSceneNow(engine(), "Menu");
  }
};

TEST_F(ConsoleTest, RunsAScriptAndGoesOnAfterAnError) {
  // The comment, the empty line and the line of blanks give neither output nor an error, and click
  // and step print nothing on success, so nine lines of input leave four of output. No step is
  // needed between the click and the text that shows its effect.
  const Lines out =
      Run("# a comment\n"
          "\n"
          "   \t\n"
          "scene\n"
          "text txtTitle\n"
          "click ghost\n"
          "click btnRename\n"
          "text txtTitle\n"
          "step 3\n");
  EXPECT_EQ(out, (Lines{"Menu 1", "Marrowfen", "error: no active object \"ghost\"", "Renamed"}));
  EXPECT_EQ(status, 1);
  // All three frames come from "step 3"; loading the scene and quitting add none.
  EXPECT_EQ(engine().time().frameCount(), 3);
}

TEST_F(ConsoleTest, EndOfInputQuitsAndACleanRunExitsZero) {
  // prefs prints nothing because the store is still empty: QuitSeen is written at the quit, after
  // prefs has run.
  const Lines out = Run("prefs\nnet off\nmemory 512\n");
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(engine().application().quitRequested());
  EXPECT_EQ(engine().prefs().GetInt("QuitSeen"), 1);  // the quit handlers ran
  EXPECT_EQ(engine().device().internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(engine().device().systemMemorySize(), 512);
}

TEST_F(ConsoleTest, QuitStopsReadingFurtherCommands) {
  // Had bogus been run, it would have added an error line and turned the status to 1.
  const Lines out = Run("quit\nbogus\n");
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(engine().prefs().GetInt("QuitSeen"), 1);
}

// Throws in its first Update, as a fault in game code would.
struct FaultyOnce : Component {
  // Set by std::exchange before the throw, so the second frame of "step 2" finds it true and
  // passes quietly.
  bool thrown = false;
  void Update() override {
    if (!std::exchange(thrown, true)) throw std::runtime_error("lost the target");
  }
};

TEST_F(ConsoleTest, AFaultInGameCodeIsAnErrorLineAndTheRunGoesOn) {
  engine().CreateGameObject("GamePlay").AddComponent<FaultyOnce>();
  const Lines out = Run("step 2\ntext txtTitle\n");
  EXPECT_EQ(out, (Lines{"error: Update of FaultyOnce on \"GamePlay\" failed: lost the target",
                        "Marrowfen"}));
  EXPECT_EQ(status, 1);
}

TEST_F(ConsoleTest, EveryFailureIsOneErrorLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The second field is a fragment, matched anywhere in the error line. Twenty nines exceed a
  // 64-bit integer yet still count as a whole number out of range, while nan and inf are refused
  // as not being numbers at all. In the last UTF-8 case c3 a9 is a complete character and is kept;
  // e9 80 lacks its third byte, so both bytes are escaped.
  const Case cases[] = {
      {"dance", "unknown command \"dance\""},
      {"step -1", "out of range"},
      {"step 2.5", "not a whole number"},
      {"step 99999999999999999999", "out of range"},
      {"wait", "missing argument; usage: wait SECONDS"},
      {"wait soon", "not a number"},
      {"wait nan", "not a number"},
      {"scene now", "too many arguments; usage: scene"},
      {"slider txtTitle 0.5", "has no Slider"},
      {"slider txtTitle inf", "not a number"},
      {"active", "missing argument"},
      {"net maybe", "neither on nor off"},
      {"memory 0", "out of range"},
      {"memory lots", "not a whole number"},
      {"prefs Missing", "no preference \"Missing\""},
      {"file ../etc/passwd", "may not contain \"..\""},
      {"log -2", "out of range"},
      {"text \"txt Title", "unclosed quote"},
      {"key", "missing argument"},
      // A quoted word may hold a carriage return (a script saved with CRLF line ends).
      {"\"dan\rce\"", "unknown command \"dan\\x0dce\""},
      // Bytes that are not UTF-8 are escaped too, so the output stays valid text; a
      // well-formed character passes as it is.
      {"\"caf\xe9\"", "unknown command \"caf\\xe9\""},
      {"\"\xc3\xa9t\xe9\x80\"", "unknown command \"\xc3\xa9t\\xe9\\x80\""},
      {"key Jump", "unknown key \"Jump\"; the keys are Escape, W, A, S, D, Space"},
      {"key \"\"", "unknown key \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();  // the previous run ended with quit
    LoadMenu();
    const Lines out = Run(std::string(c.line) + "\n");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_THAT(out[0], AllOf(StartsWith("error: "), HasSubstr(c.error)));
    EXPECT_EQ(status, 1);
  }
}

TEST_F(ConsoleTest, HelpListsEveryCommandWithItsUsage) {
  const Lines out = Run("help\n");
  ASSERT_EQ(out.size(), commands.commands().size());
  EXPECT_THAT(out, ::testing::Contains(StartsWith("slider NAME VALUE  ")));
  EXPECT_EQ(status, 0);
}

TEST_F(ConsoleTest, KeyIsHeldForTheFrameItRuns) {
  struct KeyWatcher : Component {
    int* seen = nullptr;
    void Update() override {
      if (engine().input().GetKeyDown("Escape")) ++*seen;
    }
  };
  int seen = 0;
  engine().CreateGameObject("watcher").AddComponent<KeyWatcher>().seen = &seen;
  // One frame for step, one that key runs itself and two for "step 2" make four. The key counts as
  // going down in just one of them, so the watcher sees it once.
  Run("step\nkey Escape\nstep 2\n");
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(engine().time().frameCount(), 4);
}

TEST(CommandLine, SplitsWordsAndQuotedNames) {
  struct Case {
    const char* line;
    Lines words;
  };
  // A carriage return outside quotes is dropped as white space, so scripts with CRLF line ends
  // work. Inside quotes a backslash escapes a quote or another backslash, and "" is a word of its
  // own, while an empty line succeeds with no words.
  const Case cases[] = {
      {"step 5", {"step", "5"}},
      {"  click\t \"Main Camera\"  \r", {"click", "Main Camera"}},
      {R"(text "say \"hi\" \\ now")", {"text", R"(say "hi" \ now)"}},
      {R"(text "")", {"text", ""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    const auto words = SplitCommandLine(c.line, error);
    ASSERT_TRUE(words) << error;
    EXPECT_EQ(*words, c.words);
  }
}

TEST(CommandLine, AThrowingCommandFailsWithoutStoppingTheRun) {
  testing::TempDir dir;
  Engine engine(EngineSettings{dir.path()});
  Automation automation(engine);
  Lines out;
  CommandContext ctx{engine, automation, out};
  CommandTable table;
  table.Register("boom", "boom", "throws",
                 [](CommandContext&, const std::vector<std::string>&, std::string&) -> bool {
                   throw std::runtime_error("bad data");
                 });
  std::string error;
  EXPECT_FALSE(RunCommandLine(table, ctx, "boom", error));
  EXPECT_EQ(error, "boom failed: bad data");
  // A comment counts as success even when indented, and the boom in it is not run, or this call
  // would fail too.
  EXPECT_TRUE(RunCommandLine(table, ctx, "  # boom", error));
}

}  // namespace
}  // namespace mf

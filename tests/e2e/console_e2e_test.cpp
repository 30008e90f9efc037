// Drives the real marrowfen binary through its command line, as CI and players do.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string Slurp(const fs::path& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// A final newline adds no empty line: "a\nb\n" gives a and b. Blank lines in between are kept.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Outcome {
  // Stays -1 unless the command exited normally, a value no real exit status can have.
  int status = -1;
  Lines out;
  std::string err;
};

class ConsoleEndToEnd : public ::testing::Test {
 protected:
  // Runs marrowfen with `args` (already quoted for the shell), `input` on standard input and
  // standard output into a file, so it is not a terminal. `env` goes before the command.
  Outcome Run(const std::string& args, const std::string& input = "", const std::string& env = "") {
    const fs::path in = work.path() / "stdin.txt", out = work.path() / "stdout.txt",
                   err = work.path() / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the input is fully on disk
    // before the shell opens it.
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = env + " " + ShellQuoted(MARROWFEN_BINARY) + " " + args + " < " +
                                ShellQuoted(in) + " > " + ShellQuoted(out) + " 2> " +
                                ShellQuoted(err);
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = SplitLines(Slurp(out));
    o.err = Slurp(err);
    return o;
  }
  // Each call overwrites the same script.txt, so one script exists at a time. The returned path is
  // already quoted for Run.
  std::string Script(const std::string& text) {
    const fs::path path = work.path() / "script.txt";
    std::ofstream(path, std::ios::binary) << text;
    return ShellQuoted(path);
  }
  std::string DataDir() const { return "--data-dir " + ShellQuoted(data.path()); }

  // Kept apart so that the scripts and captured output in work never mix with the files the
  // program keeps in data.
  testing::TempDir work, data;
};

TEST_F(ConsoleEndToEnd, ScriptFailureIsAnErrorLineAndExitStatusOne) {
  const Outcome o = Run("--headless " + DataDir() + " --seed 7 --script " +
                        Script("scene\nprefs NoSuchKey\nstep 2\nscene\n"));
  // The second "Splash 0" shows that the script goes on after the failed command, and the error
  // line goes to standard output. The failure is remembered until the end and sets the exit
  // status.
  EXPECT_EQ(o.out, (Lines{"Splash 0", "error: no preference \"NoSuchKey\"", "Splash 0"}));
  EXPECT_EQ(o.status, 1);
}

TEST_F(ConsoleEndToEnd, StandardInputIsReadWhenOutputIsNotATerminal) {
  // No --headless and no --data-dir: the console, over $XDG_DATA_HOME/marrowfen.
  const Outcome o =
      Run("--start-scene=MainMenu", "scene\n", "XDG_DATA_HOME=" + ShellQuoted(data.path()));
  EXPECT_EQ(o.out, (Lines{"MainMenu 1"}));
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(fs::is_directory(data.path() / "marrowfen"));
}

TEST_F(ConsoleEndToEnd, TheCheckedInSmokeScriptPasses) {
  const Outcome o =
      Run("--headless " + DataDir() + " --script " + ShellQuoted(MARROWFEN_E2E_DIR "/smoke.txt"));
  EXPECT_EQ(o.status, 0) << ::testing::PrintToString(o.out);
  EXPECT_THAT(o.out, ::testing::Not(::testing::Contains(::testing::StartsWith("error:"))));
}

TEST_F(ConsoleEndToEnd, StartupErrorsExitTwoWithAMessage) {
  struct Case {
    std::string args;
    const char* message;
  };
  // Run writes stdin.txt before it starts the program, so in the last case the data directory's
  // path is already taken by a regular file. missing.txt is never created, and work itself is a
  // directory given as a script.
  const Case cases[] = {
      {"--headless --fast", "unknown option --fast"},
      {"--headless --seed many", "--seed needs a whole number"},
      {"--headless --start-scene Nowhere", "unknown start scene \"Nowhere\""},
      {"--headless --script " + ShellQuoted(work.path() / "missing.txt"), "cannot open script"},
      {"--headless --script " + ShellQuoted(work.path()), "not a regular file"},
      {"--headless --data-dir " + ShellQuoted(work.path() / "stdin.txt"),
       "cannot create directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Run(DataDir() + " " + c.args, "scene\n");  // a later --data-dir wins
    EXPECT_EQ(o.status, 2);
    EXPECT_THAT(o.err, HasSubstr(c.message));
    // The "scene" command waiting on standard input was not carried out, so startup stopped before
    // any command ran.
    EXPECT_TRUE(o.out.empty());
  }
}

TEST_F(ConsoleEndToEnd, ASaveThatFailsFailsTheRun) {
  // A directory where the preference file belongs: reported, never written over.
  fs::create_directories(data.path() / "preferences.json");
  const Outcome o = Run(DataDir() + " --start-scene MainMenu", "step 30\nprefs\n");
  EXPECT_EQ(o.status, 1);
  // front() and back() below are undefined on an empty list, so the test has to stop here if
  // nothing was printed.
  ASSERT_FALSE(o.out.empty());
  EXPECT_THAT(o.out.front(), HasSubstr("error: preferences.json: the preferences cannot be read: preferences.json is "
                                       "a directory"));
  // Every save that would replace it is refused in a line of its own.
  EXPECT_THAT(o.out.back(), HasSubstr("error: preferences.json: the preferences cannot be saved (preferences.json is "
                                      "a directory"));
  EXPECT_TRUE(fs::is_directory(data.path() / "preferences.json"));
  // A refused save must not leave its temporary file behind either.
  EXPECT_FALSE(fs::exists(data.path() / "preferences.json.tmp"));
}

}  // namespace
}  // namespace mf

// Runs the real binary on a pseudo-terminal: tmux gives it a terminal of a chosen size,
// types the keys a player would and reads the screen back as text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "console_run.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::Quoted;

// Generous: the sanitizer builds run the game several times slower.
constexpr auto kPatience = std::chrono::seconds(40);

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

bool HaveTmux() { return std::system("command -v tmux > /dev/null 2>&1") == 0; }

// One tmux server of its own (a socket name no other run uses), killed when the test ends
// however it ends.
class TmuxGame {
 public:
  // `shell`: a command line run instead of the plain game, e.g. to change its terminal.
  TmuxGame(const std::filesystem::path& dataDir, int width, int height, const std::string& shell = {}) {
    static int serial = 0;
    socket_ = "marrowfen-pty-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    const std::string game = Quoted(MARROWFEN_BINARY) + " --data-dir " + Quoted(dataDir.string()) + " --seed 7";
    Tmux("new-session -d -s game -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
         Quoted(shell.empty() ? "TERM=xterm-256color " + game : shell));
  }
  ~TmuxGame() { Tmux("kill-server"); }
  TmuxGame(const TmuxGame&) = delete;
  TmuxGame& operator=(const TmuxGame&) = delete;

  std::string Screen() const { return Output(Base() + " capture-pane -p -t game 2>/dev/null"); }
  void Keys(const std::string& keys) const { Tmux("send-keys -t game " + keys); }
  // Bytes as the terminal would send them (a mouse report, say).
  void Bytes(std::string_view bytes) const {
    std::string hex;
    for (const unsigned char c : bytes) {
      char buf[4];
      std::snprintf(buf, sizeof buf, " %02x", c);
      hex += buf;
    }
    Tmux("send-keys -t game -H" + hex);
  }
  // Everything the game writes to the terminal from now on goes to `file` as well.
  void Record(const std::filesystem::path& file) const {
    Tmux("pipe-pane -t game -o " + Quoted("cat > " + Quoted(file.string())));
  }
  // Closes the window, as a player closing the terminal would: the game's terminal hangs up.
  void Close() const { Tmux("kill-window -t game"); }
  void Resize(int width, int height) const {
    Tmux("resize-window -t game -x " + std::to_string(width) + " -y " + std::to_string(height));
  }
  bool Running() const { return std::system((Base() + " has-session -t game > /dev/null 2>&1").c_str()) == 0; }

  // Waits until the screen shows `text`; false (with the last screen in `last`) after
  // kPatience. With `closeAds`, a full-screen ad met on the way is closed with Enter, as a
  // player would.
  bool WaitFor(const std::string& text, std::string* last = nullptr, bool closeAds = false) const {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    std::string screen;
    while (std::chrono::steady_clock::now() < end) {
      screen = Screen();
      if (screen.find(text) != std::string::npos) return true;
      if (closeAds && screen.find("Enter or Escape closes it") != std::string::npos) {
        Keys("Enter");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (last) *last = screen;
    return false;
  }
  // Tabs through the controls until the status line names `control` as focused.
  bool FocusOn(const std::string& control) const {
    for (int i = 0; i < 30; ++i) {
      Keys("Tab");
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      // The key is read at the next frame; wait for the status line to follow it.
      std::string before = Screen();
      while (std::chrono::steady_clock::now() < end) {
        const std::string now = Screen();
        if (now != before || now.find("focus: " + control + " ") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (Screen().find("focus: " + control + " ") != std::string::npos) return true;
    }
    return false;
  }
  bool WaitForExit() const {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
      if (!Running()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string Base() const { return "tmux -L " + socket_ + " -f /dev/null"; }
  void Tmux(const std::string& args) const { (void)std::system((Base() + " " + args + " > /dev/null 2>&1").c_str()); }

  std::string socket_;
};

TEST(TerminalPtyTest, FromTheSplashToTheAnimalSelectionAndQuitWithProgressSaved) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
  for (const auto& [width, height] : {std::pair{80, 24}, std::pair{120, 40}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    testing::TempDir dir;
    TmuxGame game(dir.path(), width, height);
    std::string screen;
    ASSERT_TRUE(game.WaitFor("MARROWFEN", &screen)) << screen;
    // The privacy panel follows the splash; Accept goes on to the main menu.
    ASSERT_TRUE(game.WaitFor("Accept", &screen)) << screen;
    ASSERT_TRUE(game.FocusOn("Accept")) << game.Screen();
    game.Keys("Enter");
    // The menu may open behind an app-open ad.
    ASSERT_TRUE(game.WaitFor("Hunt the wild", &screen, true)) << screen;
    ASSERT_TRUE(game.FocusOn("Play")) << game.Screen();
    game.Keys("Enter");
    // Play may show an interstitial first; Enter closes it as the ad's close button would.
    ASSERT_TRUE(game.WaitFor("Attributes", &screen, true)) << screen;
    EXPECT_NE(game.Screen().find("Customize"), std::string::npos);

    game.Keys("q");
    ASSERT_TRUE(game.WaitForExit()) << game.Screen();
    for (const char* file : {"preferences.json", "saveload.json",
                             "SaveSystemData/CharactersData/CharactersData+Characters[].data"}) {
      EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / file)) << file;
    }
    EXPECT_NE(testing::FileBytes(dir.path() / "preferences.json").find("GameStarter"), std::string::npos);
  }
}

TEST(TerminalPtyTest, BelowTheMinimumSizeTheGameIsPausedBehindANoticeUntilTheTerminalGrowsAgain) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
  testing::TempDir dir;
  // Too small from the start: no frame has run, so all five seconds of the splash are left
  // when the terminal grows, however slowly the machine got there.
  TmuxGame game(dir.path(), 70, 20);
  std::string screen;
  ASSERT_TRUE(game.WaitFor("terminal too small: 80x24 needed, now 70x20", &screen)) << screen;
  EXPECT_EQ(game.Screen().find("MARROWFEN"), std::string::npos);
  // The splash lasts five seconds of game time; none of them pass while the game is paused.
  std::this_thread::sleep_for(std::chrono::seconds(7));
  game.Resize(80, 24);
  ASSERT_TRUE(game.WaitFor("MARROWFEN", &screen)) << screen;
  EXPECT_EQ(game.Screen().find("terminal too small"), std::string::npos);
  EXPECT_EQ(game.Screen().find("Accept"), std::string::npos) << "the splash went on while paused";
  // Made too small while it plays, it pauses again behind the notice.
  game.Resize(70, 20);
  ASSERT_TRUE(game.WaitFor("terminal too small: 80x24 needed, now 70x20", &screen)) << screen;
  EXPECT_EQ(game.Screen().find("MARROWFEN"), std::string::npos);
  game.Resize(80, 24);
  ASSERT_TRUE(game.WaitFor("Accept", &screen)) << screen;
  game.Keys("q");
  EXPECT_TRUE(game.WaitForExit());
}

TEST(TerminalPtyTest, ClosingTheTerminalSavesAndEndsTheGame) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
  // Closing the window hangs up the game's terminal: the game hears of it by SIGHUP, or, in
  // a session of its own (setsid), only by its reads failing.
  for (const char* wrapper : {"", "setsid -w "}) {
    SCOPED_TRACE(*wrapper ? "reads fail" : "SIGHUP");
    testing::TempDir dir;
    const std::filesystem::path data = dir.path() / "data", status = dir.path() / "status.txt";
    const std::string binary = Quoted(MARROWFEN_BINARY) + " --data-dir " + Quoted(data.string()) +
                               " --start-scene MainMenu --seed 7";
    // The shell ignores the hang-up so it outlives the game and writes its exit status.
    TmuxGame game(dir.path(), 80, 24,
                  "trap '' HUP; TERM=xterm-256color " + std::string(wrapper) + binary + "; echo $? > " +
                      Quoted(status.string()));
    std::string screen;
    ASSERT_TRUE(game.WaitFor("Hunt the wild", &screen)) << screen;
    // The level progress is saved by the quit handlers, so not before the game ends.
    ASSERT_EQ(testing::FileBytes(data / "preferences.json").find("SaveMapData"), std::string::npos);
    game.Close();
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (!std::filesystem::exists(status) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(std::filesystem::exists(status)) << "the game ran on with no terminal";
    EXPECT_EQ(testing::FileBytes(status), "0\n");
    EXPECT_NE(testing::FileBytes(data / "preferences.json").find("SaveMapData"), std::string::npos);
  }
}

TEST(TerminalPtyTest, TheMouseIsAskedForClicksInTheExtendedEncodingAndClicks) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
  // tmux's own terminal type, whose description knows only the old mouse encoding.
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    SCOPED_TRACE(term);
    testing::TempDir dir;
    const std::filesystem::path output = dir.path() / "output.bin";
    const std::string binary = Quoted(MARROWFEN_BINARY) + " --data-dir " + Quoted((dir.path() / "data").string()) +
                               " --start-scene MainMenu --seed 7";
    // The game starts once the recording has (the marker says so), so the recording holds
    // how the game sets the terminal up.
    const std::filesystem::path recording = dir.path() / "recording";
    TmuxGame game(dir.path(), 80, 24,
                  "while [ ! -e " + Quoted(recording.string()) + " ]; do sleep 0.05; done; TERM=" + std::string(term) +
                      " exec " + binary);
    game.Record(output);
    std::ofstream(recording).put('\n');
    std::string screen;
    ASSERT_TRUE(game.WaitFor("Play", &screen, true)) << screen;
    const std::string sent = testing::FileBytes(output);
    EXPECT_NE(sent.find("\033[?1000h"), std::string::npos) << "click tracking";
    EXPECT_NE(sent.find("\033[?1006h"), std::string::npos) << "the extended encoding";
    for (const char* motion : {"\033[?1002h", "\033[?1003h"}) {
      EXPECT_EQ(sent.find(motion), std::string::npos) << "no motion tracking";
    }

    // A press and release of the left button on Play, as the terminal reports them.
    screen = game.Screen();
    std::size_t row = 0, at = 0, lineStart = 0;
    for (std::size_t nl; (nl = screen.find('\n', lineStart)) != std::string::npos; lineStart = nl + 1, ++row) {
      at = screen.substr(lineStart, nl - lineStart).find("Play");
      if (at != std::string::npos) break;
    }
    ASSERT_NE(at, std::string::npos) << screen;
    const std::string cell = std::to_string(at + 2) + ";" + std::to_string(row + 1);
    game.Bytes("\033[<0;" + cell + "M\033[<0;" + cell + "m");
    ASSERT_TRUE(game.WaitFor("Attributes", &screen, true)) << screen;
    game.Keys("q");
    ASSERT_TRUE(game.WaitForExit());
    EXPECT_NE(testing::FileBytes(output).find("\033[?1000l"), std::string::npos) << "given back on the way out";
  }
}

TEST(TerminalPtyTest, WithoutAnAlternateScreenTheScreenIsClearedOnExit) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
  testing::TempDir dir;
  const std::filesystem::path status = dir.path() / "status.txt";
  const std::string binary = Quoted(MARROWFEN_BINARY) + " --data-dir " + Quoted((dir.path() / "data").string()) +
                             " --start-scene MainMenu";
  // vt220 has no alternate screen; the shell stays on to show what the game left behind.
  TmuxGame game(dir.path(), 80, 24,
                "TERM=vt220 " + binary + "; echo $? > " + Quoted(status.string()) + "; sleep 60");
  std::string screen;
  ASSERT_TRUE(game.WaitFor("Hunt the wild", &screen)) << screen;
  game.Keys("q");
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!std::filesystem::exists(status) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(std::filesystem::exists(status));
  // tmux shows what the game wrote last once it has read it.
  const auto shown = std::chrono::steady_clock::now() + kPatience;
  while ((screen = game.Screen()).find("Hunt the wild") != std::string::npos && std::chrono::steady_clock::now() < shown) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(screen.find("Hunt the wild"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Play"), std::string::npos) << screen;
}

TEST(TerminalPtyTest, ADumbTerminalEndsAtOnceAndPointsToTheConsole) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps.sh installs it)";
  testing::TempDir dir;
  const std::filesystem::path status = dir.path() / "status.txt", err = dir.path() / "stderr.txt";
  const std::string binary = Quoted(MARROWFEN_BINARY) + " --data-dir " + Quoted((dir.path() / "data").string());
  TmuxGame game(dir.path(), 80, 24,
                "TERM=dumb " + binary + " 2> " + Quoted(err.string()) + "; echo $? > " + Quoted(status.string()));
  ASSERT_TRUE(game.WaitForExit());
  EXPECT_EQ(testing::FileBytes(status), "2\n");
  const std::string message = testing::FileBytes(err);
  EXPECT_NE(message.find("TERM=dumb"), std::string::npos) << message;
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
}

}  // namespace
}  // namespace mf

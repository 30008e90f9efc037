// The real binary, on the real disk, as a user who cannot read one of the save files (its
// permissions taken away; when the tests run as root, the game runs as "nobody" so the
// permissions hold): the run goes on and ends with exit status 1, the file is left byte for
// byte with its permissions, and a run that can read it again reads it without a word.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "e2e/console_run.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr const char* kUpgrade =
    "step 3\nclick Play\nstep 2\nclick TopButtonsClick1\nstep\nclick PlayerHealthManager/btnPlus\nstep\nquit\n";

struct GameRun {
  int status = -1;
  std::string out;
};

// The game over `dataDir` on `script`, as `user` when given (the tests run as root).
GameRun Play(const fs::path& work, const fs::path& dataDir, const std::string& script, std::optional<uid_t> user) {
  const fs::path scriptPath = work / "script.txt";
  const fs::path outPath = work / "out.txt";
  std::ofstream(scriptPath, std::ios::trunc) << script;
  fs::permissions(scriptPath, fs::perms::all);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
    if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(125);
    ::execl(MARROWFEN_BINARY, MARROWFEN_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--start-scene",
            "MainMenu", "--script", scriptPath.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::FileBytes(outPath)};
}

TEST(UnreadableSavesOnDisk, AFileTheUserCannotReadIsLeftAsItWasAndReadOnceItCanBe) {
  testing::TempDir work;
  fs::permissions(work.path(), fs::perms::all);
  const fs::path dataDir = work.path() / "data";
  const bool root = ::geteuid() == 0;
  const std::optional<uid_t> user = root ? std::optional<uid_t>(kNobody) : std::nullopt;
  const char* names[] = {"preferences.json", "saveload.json",
                         "SaveSystemData/CharactersData/CharactersData+Characters[].data"};
  int runs = 0, failures = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fs::remove_all(dataDir);
    ASSERT_EQ(Play(work.path(), dataDir, kUpgrade, std::nullopt).status, 0);  // a player
    if (root) {
      // The player's directory is theirs; the file in question stays root's.
      for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) GTEST_SKIP() << "cannot hand files to nobody";
      }
      if (::chown(dataDir.c_str(), kNobody, kNobody) != 0) GTEST_SKIP() << "cannot hand files to nobody";
      ASSERT_EQ(::chown((dataDir / name).c_str(), 0, 0), 0);
    }
    const fs::path file = dataDir / name;
    const std::string bytes = testing::FileBytes(file);
    fs::permissions(file, fs::perms::none);
    const GameRun unreadable = Play(work.path(), dataDir, kUpgrade, user);
    if (unreadable.status == 125) GTEST_SKIP() << "cannot run as nobody here";
    ++runs;
    const bool said = unreadable.out.find(std::string("cannot be read (cannot open ")) != std::string::npos;
    EXPECT_EQ(unreadable.status, 1) << unreadable.out;
    EXPECT_TRUE(said) << unreadable.out;
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::none);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(testing::FileBytes(file), bytes);
    EXPECT_FALSE(fs::exists(file.string() + ".bad.1"));
    const GameRun readable = Play(work.path(), dataDir, "step 3\nquit\n", std::nullopt);
    EXPECT_EQ(readable.status, 0) << readable.out;
    EXPECT_EQ(readable.out.find("error:"), std::string::npos) << readable.out;
    failures += !(unreadable.status == 1 && said && testing::FileBytes(file) == bytes && readable.status == 0);
  }
  std::printf("unreadable saves on disk%s: %d runs, failures: %d\n", root ? " (as nobody)" : "", runs, failures);
}

}  // namespace
}  // namespace mf

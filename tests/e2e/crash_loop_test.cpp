// The real binary, killed with SIGKILL at random moments while it plays, run after run on one
// data directory through console scripts: each new player first wins the first mission (one
// gazelle) and takes the Double reward, then spends coins on attribute upgrades. After every
// kill each file must read without an error line, and the coins on disk plus the price of
// every upgrade the profile holds must equal the 2000 a new player starts with plus the
// mission's reward once for every time the profile's experience says it was paid (none
// unless the saved progress has it won; its diamonds likewise): no coins, mission, reward or
// upgrade lost or doubled. When the coins run low the directory is emptied, so first runs
// are killed too (a first run lands whole or not at all).
//
// MARROWFEN_CRASH_RUNS sets the number of runs (default 200); e.g. 1000 locally.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "content/game_data_content.h"
#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/player_data.h"
#include "data/progress_store.h"
#include "platform/engine/log.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/saved_files.h"
#include "platform/serialization/string_stream.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

constexpr int kStartingCoins = 2000;
constexpr int kFirstPrice = 20, kPriceStep = 21;

// Coins paid for the upgrades up to `level` (level 1 is where a row starts).
int Paid(int level) {
  const int bought = level - 1;
  return kFirstPrice * bought + kPriceStep * bought * (bought - 1) / 2;
}

// One console session: into the attributes tab, then a few upgrades, then quit.
std::string Script(std::mt19937& random) {
  static const char* rows[] = {"PlayerHealthManager", "PlayerAttackManager", "PlayerDefenceManager",
                               "PlayerSpeedManager"};
  std::string s = "step 3\nclick Play\nstep 2\nclick TopButtonsClick1\nstep 2\n";
  const int upgrades = std::uniform_int_distribution<int>(1, 6)(random);
  for (int i = 0; i < upgrades; ++i) {
    s += std::string("click ") + rows[std::uniform_int_distribution<int>(0, 3)(random)] + "/btnPlus\nstep\n";
  }
  return s + "click TopButtonsClick2\nstep 2\nquit\n";
}

// A visit to the gameplay scene that wins the first mission and takes the Double reward.
const char* kMissionScript =
    "step\nclick CloseDailoge\nstep\nkill Gazelle\nstep 200\nclick winLevelUp/btnDouble\nstep\nquit\n";

// Starts the binary on `script`; kills it after `killAfter` unless it ended first. True when
// it was killed.
bool RunAndMaybeKill(const fs::path& dataDir, const fs::path& script, const char* scene,
                     std::chrono::microseconds killAfter) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(MARROWFEN_BINARY, MARROWFEN_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--start-scene",
            scene, "--script", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + killAfter;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

// What the next start would read, checked. Empty when all is well, else what is wrong.
std::string Check(const fs::path& dataDir, int& coins, bool& won, bool& doubled) {
  Log log;
  DiskFileSystem disk;
  SavedFiles saves(disk, dataDir, log);
  const PreferenceStore prefs(dataDir, saves, log);
  if (log.ErrorCount() != 0) return "the preferences: " + log.lines().back().text;
  coins = prefs.GetInt("TotalCoins");
  const std::string profilePath = (dataDir / "saveload.json").string();
  const std::string rosterPath = (dataDir / "SaveSystemData/CharactersData/CharactersData+Characters[].data").string();
  if (prefs.GetInt("FirstRun") != 1) {
    // A first run that was stopped: none of it may be on disk.
    if (saves.HasTrace(profilePath) || saves.HasTrace(rosterPath) || coins != 0) {
      return "half a first run: coins " + std::to_string(coins);
    }
    return {};
  }
  // Read as the next start reads them: a crash between the two renames of a save leaves
  // only NAME.old, which is then read.
  Player player;
  const auto profile = saves.Load(profilePath, "the profile", [&](std::string_view text) {
    std::string error;
    return PlayerData::Parse(text, player, error) ? std::string() : error;
  });
  CharactersData authored = AuthoredCharactersData();
  const auto roster = saves.Load(rosterPath, "the roster", [&](std::string_view bytes) {
    const auto stream = serialization::ReadStringStream(bytes);
    return stream.ok ? authored.ApplyDocument(stream.text) : stream.error;
  });
  if (log.ErrorCount() != 0) return log.lines().back().text;
  if (profile != SavedFiles::Outcome::Read || roster != SavedFiles::Outcome::Read) return "a file is missing";
  MapsData maps = AuthoredMapsData();
  if (!progress_store::Apply(maps, prefs.GetString("SaveMapData"), "").empty()) return "the saved progress";
  const Missions& first = maps.maps[0].missionGroups[0].missions[0];
  won = first.Completed;
  // The reward is paid once when the mission is won and once more by the Double reward: the
  // experience in the profile says how often, and the coins and diamonds must agree.
  const int payments = first.rewardXP > 0 ? player.currentXP / first.rewardXP : 0;
  if (player.currentXP != payments * first.rewardXP || payments > 2 || (payments > 0) != won ||
      player.playerLevel != 1) {
    return "experience " + std::to_string(player.currentXP) + " with the first mission " + (won ? "won" : "not won");
  }
  doubled = payments == 2;
  const int diamonds = prefs.GetInt("TotalDiamonds");
  if (diamonds != payments * first.rewardDiamond) {
    return std::to_string(diamonds) + " diamonds with " + std::to_string(payments) + " rewards paid";
  }
  const int earned = kStartingCoins + payments * first.rewardCoins;
  const int paid = Paid(player.currHealthCount) + Paid(player.currAttackCount) + Paid(player.currDefenceCount) +
                   Paid(player.currSpeedCount);
  if (coins + paid != earned) {
    return std::to_string(coins) + " coins on disk and " + std::to_string(paid) + " paid for the upgrades held, with " +
           std::to_string(payments) + " rewards paid: not " + std::to_string(earned);
  }
  return {};
}

TEST(CrashLoop, NoKillLosesOrDoublesCoinsOrUpgrades) {
  const char* wanted = std::getenv("MARROWFEN_CRASH_RUNS");
  const int runs = wanted ? std::max(1, std::atoi(wanted)) : 200;
  testing::TempDir work;
  const fs::path dataDir = work.path() / "data";
  const fs::path script = work.path() / "script.txt";
  std::mt19937 random(20261224);

  // How long a whole session takes here, so the kills fall all over it.
  auto timed = [&](const std::string& text, const char* scene) {
    std::ofstream(script, std::ios::trunc) << text;
    const auto t0 = std::chrono::steady_clock::now();
    RunAndMaybeKill(dataDir, script, scene, std::chrono::seconds(60));
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  };
  const auto menuSession = timed(Script(random), "MainMenu");
  const auto missionSession = timed(kMissionScript, "GamePlay");
  fs::remove_all(dataDir);

  int kills = 0, failures = 0, resets = 0, missionsWon = 0, doubles = 0;
  bool won = false, started = false;
  for (int run = 0; run < runs; ++run) {
    // A player who has started plays the first mission until it is won, then the menu.
    const bool mission = started && !won;
    std::ofstream(script, std::ios::trunc) << (mission ? std::string(kMissionScript) : Script(random));
    const auto session = mission ? missionSession : menuSession;
    const auto killAfter = std::chrono::microseconds(
        std::uniform_int_distribution<long long>(0, session.count() * 5 / 4)(random));
    kills += RunAndMaybeKill(dataDir, script, mission ? "GamePlay" : "MainMenu", killAfter);
    int coins = 0;
    const bool wonBefore = won;
    won = false;
    bool doubled = false;
    const std::string problem = Check(dataDir, coins, won, doubled);
    doubles += doubled && !wonBefore;
    started = fs::exists(dataDir / "saveload.json");
    missionsWon += won && !wonBefore;
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << "after run " << run << " (killed at " << killAfter.count() << " us): " << problem;
      if (failures > 5) break;
      fs::remove_all(dataDir);
      won = started = false;
    } else if (won && coins < 300) {
      fs::remove_all(dataDir);  // spent out: start a new player
      won = started = false;
      ++resets;
    }
  }
  std::printf("crash loop: %d runs, %d kills, %d missions won, %d Double rewards, %d new players, failures: %d\n",
              runs, kills, missionsWon, doubles, resets, failures);
}

}  // namespace
}  // namespace mf

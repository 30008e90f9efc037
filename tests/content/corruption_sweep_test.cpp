// Every truncation and a few hundred byte flips of each saved file, read by a real start of
// the game: no crash (this runs under AddressSanitizer in CI), at most one error line and it
// names the file, the previous save used, the other files' data intact, and the next save
// writes a file that reads without a word.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "data/characters_data.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "data/player_data.h"
#include "data/progress_store.h"
#include "content/game_data_content.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/saved_files.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/files.h"
#include "menus/menu_fixture.h"
#include "support/engine_fixture.h"
#include "support/recording_file_system.h"
#include "content/save_proof_fixture.h"

namespace mf {
namespace {

using testing::RecordingFileSystem;

constexpr int kFlipsPerFile = 200;

// What each file holds for the player, as the game reads it back.
struct Held {
  std::string prefs, progress, profile, roster;
};

class CorruptionSweepTest : public testing::ShippedGameTest {
 protected:
  void StartOn(std::shared_ptr<RecordingFileSystem> fs) {
    UseFileSystem(std::move(fs));
    Restart();
    Start();
  }
  Held Read() {
    Held h;
    h.prefs = std::to_string(GlobalValue::TotalCoins()) + " " + std::to_string(GlobalValue::TotalDiamonds()) +
              " " + std::to_string(GlobalValue::FirstRun()) + " " + std::to_string(GlobalValue::BgVolume());
    for (const auto& map : data().mapsData.maps) {
      for (const auto& group : map.missionGroups) {
        for (const auto& m : group.missions) h.progress += m.unlock ? 'u' : '-', h.progress += m.Completed ? 'c' : '-';
      }
    }
    h.profile = PlayerData::Render(data().playerData.player);
    h.roster = data().charactersData.Document();
    return h;
  }
  std::size_t Errors() const { return const_cast<CorruptionSweepTest*>(this)->engine().log().ErrorCount(); }
  std::string LastError() {
    std::string line;
    for (const LogLine& l : engine().log().lines()) {
      if (l.level == LogLevel::Error) line = l.text;
    }
    return line;
  }
};

std::vector<std::string> Truncations(const std::string& good) {
  std::vector<std::string> out;
  for (std::size_t n = 0; n < good.size(); ++n) out.push_back(good.substr(0, n));
  return out;
}

// `flips` single-byte changes at random places.
std::vector<std::string> Flips(const std::string& good, int flips, unsigned seed) {
  std::vector<std::string> out;
  std::mt19937 random(seed);
  for (int i = 0; i < flips; ++i) {
    std::string bytes = good;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
    bytes[at] = static_cast<char>(bytes[at] ^ std::uniform_int_distribution<int>(1, 255)(random));
    out.push_back(std::move(bytes));
  }
  return out;
}

TEST_F(CorruptionSweepTest, DamageToOneFileNeverCrashesNorSpreads) {
  // A player with something in every file, each saved twice so a previous save is beside it.
  auto base = std::make_shared<RecordingFileSystem>();
  StartOn(base);
  for (int i = 0; i < 2; ++i) {
    engine().Find("ScreenManager")->GetComponent<CoinManager>()->SetCoin(1234 + i);
    engine().Find("ScreenManager")->GetComponent<DiamondManager>()->SetDiamond(5);
    data().charactersData.characters[1].unlock = true;
    data().charactersData.characters[1].name = "Tiger \xC3\xA9";
    data().charactersData.SaveCharacterData();
    data().playerData.player.playerLevel = 3 + i;
    data().playerData.player.skills[1].unlock = true;
    data().mapsData.maps[0].missionGroups[0].missions[0].Completed = true;
    data().mapsData.maps[0].missionGroups[0].missions[1].unlock = true;
    engine().Quit();
    StartOn(base);
  }
  const Held good = Read();
  ASSERT_EQ(Errors(), 0u);

  const std::filesystem::path dir = dataDir();
  struct Target {
    const char* name;
    std::filesystem::path path;
    std::string Held::*own;
  };
  const Target targets[] = {
      {"preferences.json", dir / "preferences.json", &Held::prefs},
      {"saveload.json", dir / "saveload.json", &Held::profile},
      {"CharactersData+Characters[].data", dir / "SaveSystemData/CharactersData/CharactersData+Characters[].data",
       &Held::roster},
  };
  int inputs = 0, failures = 0, unnoticed = 0;
  auto check = [&](bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    ADD_FAILURE() << what;
  };
  for (const Target& t : targets) {
    const std::string bytes = *base->Get(t.path);
    // The previous save is the same player, so falling back to it loses nothing here.
    auto start = base->Copy();
    start->Put(files::OldPath(t.path), bytes);
    const bool prefs = t.own == &Held::prefs;
    if (prefs) {
      // Every truncation of the (long) preference file, through its reader alone.
      Log goodLog;
      SavedFiles goodSaves(*start, dir, goodLog);
      const auto goodEntries = PreferenceStore(dir, goodSaves, goodLog).entries();
      for (const std::string& damaged : Truncations(bytes)) {
        ++inputs;
        auto fs = start->Copy();
        fs->Put(t.path, damaged);
        Log log;
        SavedFiles saves(*fs, dir, log);
        const PreferenceStore store(dir, saves, log);
        const std::string where = "preferences.json cut to " + std::to_string(damaged.size()) + " bytes";
        check(log.ErrorCount() <= 1, where + ": " + std::to_string(log.ErrorCount()) + " error lines");
        check(log.ErrorCount() == 0 || log.lines().back().text.find(t.name) != std::string::npos,
              where + ": the error does not name it");
        check(store.entries() == goodEntries, where + ": the previous save was not used");
      }
    }
    std::vector<std::string> inputsOfFile = Flips(bytes, kFlipsPerFile, 7);
    if (!prefs) {
      const auto cuts = Truncations(bytes);
      inputsOfFile.insert(inputsOfFile.end(), cuts.begin(), cuts.end());
    }
    for (const std::string& damaged : inputsOfFile) {
      ++inputs;
      auto fs = start->Copy();
      fs->Put(t.path, damaged);
      StartOn(fs);
      const Held found = Read();
      const std::string where = std::string(t.name) + " damaged to " + std::to_string(damaged.size()) + " bytes";
      check(Errors() <= 1, where + ": " + std::to_string(Errors()) + " error lines");
      if (Errors() == 1) {
        check(LastError().find(t.name) != std::string::npos, where + ": the error does not name it: " + LastError());
        check(found.*t.own == good.*t.own, where + ": the previous save was not used");
      } else if (found.*t.own != good.*t.own) {
        // Damage that still reads: the manifest's checksums see it in every file.
        check(false, where + ": damage went unnoticed");
        ++unnoticed;
      }
      for (auto other : {&Held::prefs, &Held::progress, &Held::profile, &Held::roster}) {
        if (other != t.own) check(found.*other == good.*other, where + ": another file's data changed");
      }
      // The next save writes a good file.
      if (Errors() == 0) continue;
      engine().Quit();
      StartOn(fs);
      check(Errors() == 0, where + ": the next start still complains: " + LastError());
    }
  }

  // The saved progress text: every truncation through its reader, and byte flips inside a
  // preference file that is itself sound, through a start of the game.
  const std::string progress = GlobalValue::SaveMapData();
  for (const std::string& damaged : Truncations(progress)) {
    if (damaged.empty()) continue;  // no progress saved yet: nothing to say
    ++inputs;
    engine().log().Clear();
    MapsData maps = AuthoredMapsData();
    progress_store::Restore(engine(), maps, damaged, "");
    const std::string where = "SaveMapData cut to " + std::to_string(damaged.size()) + " bytes";
    check(Errors() == 1 && LastError().find("SaveMapData") != std::string::npos, where + ": " + LastError());
  }
  for (const std::string& damaged : Flips(progress, kFlipsPerFile, 99)) {
    ++inputs;
    auto fs = base->Copy();
    {
      Log log;
      SavedFiles saves(*fs, dir, log);
      PreferenceStore store(dir, saves, log);
      store.SetString(GlobalValue::SaveMapDataString, damaged);
      ASSERT_TRUE(store.Flush());
    }
    StartOn(fs);
    const Held found = Read();
    const std::string where = "SaveMapData damaged at a flip";
    check(Errors() <= 1, where + ": " + std::to_string(Errors()) + " error lines");
    if (Errors() == 1) check(LastError().find("SaveMapData") != std::string::npos, where + ": " + LastError());
    check(found.prefs == good.prefs && found.profile == good.profile && found.roster == good.roster,
          where + ": another file's data changed");
    if (Errors() == 0) continue;
    engine().Quit();
    StartOn(fs);
    check(Errors() == 0, where + ": the next start still complains: " + LastError());
  }
  std::printf("corruption sweep: %d damaged inputs, %d read as other values unnoticed, failures: %d\n",
              inputs, unnoticed, failures);
}


// Damage to one file right after a change that moved currency with what it paid for: the
// next start finds the player from before the change or from after it, whole, never coins
// spent without what they bought nor experience without its coins.
class GenerationSweepTest : public testing::SaveProofTest {
 protected:
  std::size_t Errors() { return engine().log().ErrorCount(); }
  std::string LastError() {
    std::string line;
    for (const LogLine& l : engine().log().lines()) {
      if (l.level == LogLevel::Error) line = l.text;
    }
    return line;
  }
};

TEST_F(GenerationSweepTest, DamageAfterAPaymentBringsBackOneWholeGeneration) {
  auto base = std::make_shared<RecordingFileSystem>();
  SeedPlayer(base);
  base = base->Copy();
  const std::filesystem::path dir = dataDir();
  const std::filesystem::path targets[] = {
      dir / "preferences.json",
      dir / "saveload.json",
      dir / "SaveSystemData/CharactersData/CharactersData+Characters[].data",
  };
  int inputs = 0, undone = 0, failures = 0;
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.name);
    auto begin = [&](std::shared_ptr<RecordingFileSystem> fs) {
      StartOn(fs);
      change.prepare();
      Step();
    };
    auto first = base->Copy();
    begin(first);
    StartOn(first->Copy());
    const testing::PlayerState before = Now();
    auto changed = base->Copy();
    begin(changed);
    change.apply();
    Step();
    changed = changed->Copy();
    StartOn(changed->Copy());
    const testing::PlayerState after = Now();
    for (const auto& target : targets) {
      const std::string bytes = *changed->Get(target);
      std::vector<std::string> damaged = Flips(bytes, 24, 11);
      for (std::size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 12) damaged.push_back(bytes.substr(0, n));
      for (const std::string& bad : damaged) {
        ++inputs;
        auto fs = changed->Copy();
        fs->Put(target, bad);
        StartOn(fs);
        const testing::PlayerState found = Now();
        undone += found == before;
        const bool ok = (found == before || found == after) && Errors() <= 1 &&
                        (Errors() == 0 || LastError().find(target.filename().string()) != std::string::npos);
        if (!ok) {
          ++failures;
          ADD_FAILURE() << target.filename() << " damaged to " << bad.size() << " bytes: " << testing::Show(found)
                        << " (before: " << testing::Show(before) << "; after: " << testing::Show(after)
                        << "); errors: " << Errors() << " " << LastError();
        }
      }
    }
  }
  std::printf("corruption sweep (across files): %d damaged inputs after %zu changes, %d undone whole, failures: %d\n",
              inputs, Changes().size(), undone, failures);
}

}  // namespace
}  // namespace mf

// Saving the level progress (SaveGame) and flushing the preference store, against a raw
// write-and-rename of the very same bytes, with and without the flush to disk. The game's
// save also renders the progress and the preference file, checks what stands at the path,
// keeps the previous file as NAME.old and flushes the directory; the raw one only writes
// a temporary file and renames it (with flushing: fsync of the file and the directory).
// The flushed pair is compared in wall-clock time (the flush is time spent waiting on the
// disk), the unflushed pair in CPU time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/scenes.h"
#include "data/game_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

// A player in the menu scene, over the real disk, flushing to it or not.
struct Game {
  explicit Game(bool durable)
      : engine(EngineSettings{dir.path(), 1, false, std::make_shared<DiskFileSystem>(durable)}) {
    RegisterGame(engine);
    EngineHost::LoadSceneNow(engine, kMainMenuScene);
    engine.Frame(1.0 / 60.0);
  }
  Missions& Toggled() { return engine.Service<GameData>().mapsData.maps[0].missionGroups[0].missions[1]; }
  // One save of changed progress: what a won mission writes to the preference file.
  void Save() {
    Toggled().unlock = !Toggled().unlock;
    engine.Service<GameData>().mapsData.SaveGame("");
    engine.prefs().Flush();
  }
  ScratchDir dir;
  Engine engine;
};

// The bytes the game writes for each of the two states the benchmark toggles between.
struct Bytes {
  std::string a, b;
};
Bytes PreferenceBytes() {
  Game game(false);
  game.Save();
  Bytes bytes{game.engine.prefs().Render(), {}};
  game.Save();
  bytes.b = game.engine.prefs().Render();
  return bytes;
}

void RawWrite(const std::string& dir, const std::string& bytes, bool flush) {
  const std::string path = dir + "/preferences.json";
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  if (flush) ::fsync(fd);
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) std::abort();
  if (flush) {
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(d);
    ::close(d);
  }
}

void GameSave(benchmark::State& state, bool durable) {
  Game game(durable);
  for (auto _ : state) game.Save();
}
void RawSave(benchmark::State& state, bool durable) {
  static const Bytes bytes = PreferenceBytes();
  ScratchDir dir;
  bool which = false;
  for (auto _ : state) {
    RawWrite(dir.path().string(), which ? bytes.a : bytes.b, durable);
    which = !which;
  }
}

void BM_SaveGameFlushed(benchmark::State& state) { GameSave(state, true); }
void BM_RawWriteFlushed(benchmark::State& state) { RawSave(state, true); }
void BM_SaveGameUnflushed(benchmark::State& state) { GameSave(state, false); }
void BM_RawWriteUnflushed(benchmark::State& state) { RawSave(state, false); }

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterSideBySide("BM_SaveGameFlushed", BM_SaveGameFlushed);
  RegisterSideBySide("BM_RawWriteFlushed", BM_RawWriteFlushed);
  RegisterSideBySide("BM_SaveGameUnflushed", BM_SaveGameUnflushed);
  RegisterSideBySide("BM_RawWriteUnflushed", BM_RawWriteUnflushed);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    // With the flush, most of a save is waiting for the disk: wall-clock time is the measure.
    PrintRatio("save with flush to disk (wall clock), game/raw:", r.RealNanoseconds("BM_SaveGameFlushed"),
               r.RealNanoseconds("BM_RawWriteFlushed"), 1.5);
    PrintRatio("save without flush to disk, game/raw:", r.Nanoseconds("BM_SaveGameUnflushed"),
               r.Nanoseconds("BM_RawWriteUnflushed"), 1.5);
  });
}

// The idle cost of the terminal front-end: the main menu left alone at 120 x 40 and 30 frames
// a second. Each frame runs the engine, builds the view, paints the whole screen from it and
// finds the cells that changed since the last paint (all a terminal is sent). The baseline,
// in the same run, is a frame of a bare engine (no scene) and the same wait for the next
// tick: what any 30 Hz loop costs. Both sleep to the tick, as the host does, so the CPU time
// measured is what the process spends awake per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <cstdio>
#include <thread>

#include "content/scenes.h"
#include "hosts/command_table.h"
#include "hosts/commands.h"
#include "hosts/terminal/char_grid.h"
#include "hosts/terminal/terminal_session.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr double kTick = 1.0 / 30.0;
constexpr int kWidth = 120, kHeight = 40;

// Sleeps to the end of the frame that began at `start`, as the host's frame clock does.
void SleepToTick(std::chrono::steady_clock::time_point start) {
  std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(kTick)));
}

struct MainMenu {
  MainMenu() : engine(EngineSettings{dir.path(), 1, false}), commands(MakeCommandTable()) {
    engine.MakeCurrent();
    engine.device().SetInternetReachability(NetworkReachability::NotReachable);  // no ad over the menu
    RegisterGame(engine);
    EngineHost::LoadSceneNow(engine, kMainMenuScene);
    session = std::make_unique<terminal::TerminalSession>(engine, commands);
    // Settle: the first frames wake the scene and its routines.
    for (int i = 0; i < 90; ++i) Frame();
  }
  std::size_t Frame(bool paint = true) {
    session->RunFrame(kTick, kWidth, kHeight);
    if (!paint) return 0;
    terminal::CharGrid grid = session->Draw(kWidth, kHeight, 30);
    std::size_t changed = 0;
    grid.ForEachChange(painted, [&](int, int) { ++changed; });
    painted = std::move(grid);
    return changed;
  }
  ScratchDir dir;
  Engine engine;
  CommandTable commands;
  std::unique_ptr<terminal::TerminalSession> session;
  terminal::CharGrid painted;
};

void MainMenuIdleFrame(benchmark::State& state) {
  static MainMenu menu;
  std::size_t changed = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    changed += menu.Frame();
    SleepToTick(start);
  }
  state.counters["cells_sent"] = benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}

// The same main menu's engine frame without the view or the paint: the terminal's own share
// is the difference.
void MainMenuEngineOnly(benchmark::State& state) {
  static MainMenu menu;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    menu.Frame(false);
    SleepToTick(start);
  }
}

void BareEngineFrame(benchmark::State& state) {
  static ScratchDir dir;
  static Engine engine(EngineSettings{dir.path(), 1, false});
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kTick);
    SleepToTick(start);
  }
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
  // A frame is a thirtieth of a second of wall time: a fixed count keeps each run short.
  benchmark::RegisterBenchmark(name, fn)
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(45)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  Register("MainMenuIdleFrame", MainMenuIdleFrame);
  Register("MainMenuEngineOnly", MainMenuEngineOnly);
  Register("BareEngineFrame", BareEngineFrame);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    const double menu = r.Nanoseconds("MainMenuIdleFrame");
    const double bare = r.Nanoseconds("BareEngineFrame");
    std::printf("main menu idle frame at %dx%d: %.1f us of CPU per 30 Hz frame (goal <= 100 us): %s\n", kWidth,
                kHeight, menu / 1000, menu > 0 && menu <= 100000 ? "met" : "MISSED");
    std::printf("of which the engine's frame of the menu: %.1f us, a bare engine's frame and sleep: %.1f us\n",
                r.Nanoseconds("MainMenuEngineOnly") / 1000, bare / 1000);
    PrintRatio("idle main menu frame, terminal", menu, bare, 3);
  });
}

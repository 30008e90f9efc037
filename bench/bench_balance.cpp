// Balance figures of the shipped game, as the plain hunter plays it (the one the hunter
// tests use: it reads `player` and `animals`, runs at its quarry one direction key at a
// time and swings with Space). For missions 1 to 20 of the first group, on a few seeds: the
// game time to win, or how the visit ended, with a new player's attributes and with the
// 2000 starting coins spent on upgrades. For survival: how long the hunter lasts and how
// many kills it makes, both ways. Each hunt is also timed as a benchmark (wall clock per
// visit), so the figures come with what a visit costs to simulate; none is asserted.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "hosts/commands.h"
#include "hosts/plain_hunter.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr int kSeeds[] = {1, 2, 3};
constexpr int kMissions = 20;
constexpr double kMissionLimit = 300;   // game seconds a mission hunt may take
constexpr double kSurvivalLimit = 600;  // game seconds a survival hunt may take

struct Hunt {
  PlainHunter::Outcome outcome;
  bool opened = false;
};

// One visit on a fresh data directory: a new player, or one who spent the starting coins.
Hunt PlayOnce(HuntPlace place, bool upgraded, int seed, double limit) {
  ScratchDir dir;
  Engine engine(EngineSettings{dir.path(), static_cast<std::uint64_t>(seed), false});
  engine.MakeCurrent();
  RegisterGame(engine);
  Automation automation(engine);
  const CommandTable commands = MakeCommandTable();
  if (upgraded) SpendCoinsOnUpgrades(automation, commands);
  Hunt hunt;
  std::string error;
  hunt.opened = OpenHunt(automation, place, error);
  if (!hunt.opened) {
    std::fprintf(stderr, "mission %d/%d/%d: %s\n", place.map, place.group, place.mission, error.c_str());
    return hunt;
  }
  PlainHunter hunter(automation, commands);
  hunt.outcome = hunter.Play(limit);
  return hunt;
}

// Figures by row name ("mission 3 new") and seed, filled as the benchmarks run.
std::map<std::string, std::vector<Hunt>>& Figures() {
  static std::map<std::string, std::vector<Hunt>> figures;
  return figures;
}

void HuntMissions(benchmark::State& state) {
  const bool upgraded = state.range(0) != 0;
  for (auto _ : state) {
    for (int m = 0; m < kMissions; ++m) {
      std::vector<Hunt>& row = Figures()["mission " + std::to_string(m + 1) + (upgraded ? " upgraded" : " new")];
      row.clear();
      for (int seed : kSeeds) row.push_back(PlayOnce({0, 0, m}, upgraded, seed, kMissionLimit));
    }
  }
}

void HuntSurvival(benchmark::State& state) {
  const bool upgraded = state.range(0) != 0;
  for (auto _ : state) {
    std::vector<Hunt>& row = Figures()[std::string("survival") + (upgraded ? " upgraded" : " new")];
    row.clear();
    for (int seed : kSeeds) row.push_back(PlayOnce({0, 2, 0}, upgraded, seed, kSurvivalLimit));
  }
}

std::string MissionCell(const Hunt& h) {
  char text[32];
  if (!h.opened) return "-";
  if (h.outcome.won) {
    std::snprintf(text, sizeof text, "%.1f s", h.outcome.seconds);
  } else if (h.outcome.failed) {
    std::snprintf(text, sizeof text, "lost %.0f s", h.outcome.seconds);
  } else {
    std::snprintf(text, sizeof text, "> %.0f s", h.outcome.seconds);
  }
  return text;
}

std::string SurvivalCell(const Hunt& h) {
  char text[48];
  if (!h.opened) return "-";
  std::snprintf(text, sizeof text, "%s%.1f s, %d kills", h.outcome.failed ? "" : "> ", h.outcome.seconds,
                h.outcome.kills);
  return text;
}

void PrintFigures() {
  std::printf("\nTime to win each mission of the first group, by seed (%d, %d, %d):\n", kSeeds[0], kSeeds[1],
              kSeeds[2]);
  std::printf("%-10s | %-40s | %-40s\n", "mission", "new player", "2000 coins spent on upgrades");
  for (int m = 1; m <= kMissions; ++m) {
    std::string cells[2];
    for (int u = 0; u < 2; ++u) {
      for (const Hunt& h : Figures()["mission " + std::to_string(m) + (u ? " upgraded" : " new")]) {
        cells[u] += (cells[u].empty() ? "" : ", ") + MissionCell(h);
      }
    }
    std::printf("%-10d | %-40s | %-40s\n", m, cells[0].c_str(), cells[1].c_str());
  }
  std::printf("\nSurvival (first map), time lasted and kills, by seed:\n");
  for (const char* row : {"survival new", "survival upgraded"}) {
    std::string cells;
    for (const Hunt& h : Figures()[row]) cells += (cells.empty() ? "" : "; ") + SurvivalCell(h);
    std::printf("%-18s | %s\n", row, cells.c_str());
  }
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  benchmark::RegisterBenchmark("HuntMissions/new", HuntMissions)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("HuntMissions/upgraded", HuntMissions)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("HuntSurvival/new", HuntSurvival)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("HuntSurvival/upgraded", HuntSurvival)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return 0;
}

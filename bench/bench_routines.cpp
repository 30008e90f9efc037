// Resuming 10,000 routines that wait on time, driven by the engine's routines phase, against
// a bare scheduler of 10,000 minimal C++20 coroutines that does the least the engine's must:
// each coroutine records its wake time as it suspends, and the loop keeps those times beside
// the handles, checks each against the clock and resumes the due ones. Every routine waits
// for 0 seconds in a loop, so each is due in every frame; the frame has no Update work.
// Goal: the engine's frame within 1.5 x the bare loop.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr int kRoutines = 10000;
// Both sides do the same work: routines in groups of ten count their wakes on one counter.
constexpr int kRoutinesPerOwner = 10;
constexpr double kStep = 1.0 / 60.0;

// Owns routines only: it has no Update, so the update phase stays empty.
struct Waiter : Component {
  std::uint64_t wakes = 0;
  Routine EveryFrame() {
    for (;;) {
      ++wakes;
      co_await WaitForSeconds{0};
    }
  }
};

// The least a timed coroutine can be: it records when it wants to wake as it suspends.
struct BareCoroutine {
  struct promise_type {
    double wake = 0;
    const double* clock = nullptr;
    BareCoroutine get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(double seconds) noexcept {
      wake = *clock + seconds;
      return {};
    }
  };
  std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareLoop(std::uint64_t& wakes) {
  for (;;) {
    ++wakes;
    co_await 0.0;
  }
}

struct EngineWorld {
  EngineWorld() : engine(EngineSettings{dir.path(), 1, false}) {
    for (int i = 0; i < kRoutines / kRoutinesPerOwner; ++i) {
      auto& w = engine.CreateGameObject("waiter" + std::to_string(i)).AddComponent<Waiter>();
      for (int r = 0; r < kRoutinesPerOwner; ++r) w.StartRoutine(w.EveryFrame());
    }
    engine.Frame(kStep);
    if (engine.routines().parkedCount() != kRoutines) {
      std::fprintf(stderr, "expected %d parked routines, found %zu\n", kRoutines,
                   engine.routines().parkedCount());
    }
  }
  ScratchDir dir;
  Engine engine;
};

struct BareWorld {
  using Handle = std::coroutine_handle<BareCoroutine::promise_type>;
  struct Parked {
    Handle h;
    double wake;
  };
  BareWorld() : wakes(kRoutines / kRoutinesPerOwner, 0) {
    parked.reserve(kRoutines);
    for (int i = 0; i < kRoutines; ++i) {
      Handle h = BareLoop(wakes[static_cast<std::size_t>(i / kRoutinesPerOwner)]).handle;
      h.promise().clock = &now;
      parked.push_back({h, 0});
    }
  }
  ~BareWorld() {
    for (auto& p : parked) p.h.destroy();
  }
  // One frame: the clock moves on, and every due coroutine resumes and waits again.
  void Frame() {
    now += kStep;
    for (Parked& p : parked) {
      if (p.wake > now) continue;
      p.h.resume();
      p.wake = p.h.promise().wake;
    }
  }
  double now = 0;
  std::vector<std::uint64_t> wakes;
  std::vector<Parked> parked;
};

void EngineRoutines(benchmark::State& state) {
  static EngineWorld world;
  for (auto _ : state) world.engine.Frame(kStep);
  state.SetItemsProcessed(state.iterations() * kRoutines);
}

void BareCoroutines(benchmark::State& state) {
  static BareWorld world;
  for (auto _ : state) {
    world.Frame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  RegisterSideBySide("EngineRoutines", EngineRoutines);
  RegisterSideBySide("BareCoroutines", BareCoroutines);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    const double engineNs = r.Nanoseconds("EngineRoutines");
    const double bareNs = r.Nanoseconds("BareCoroutines");
    PrintRatio("routine ratio", engineNs, bareNs, 1.5);
    std::printf("engine resume = %.2f ns per routine, bare resume = %.2f ns\n",
                engineNs / kRoutines, bareNs / kRoutines);
  });
}

// The nearest animal to a point, among 1,000 animals that move every frame: the engine's
// spatial index against a bare linear scan over a vector of the same animals. Each
// iteration is one frame of a busy hunt: every animal takes a step, then a number of
// agents each ask for the nearest live animal within their sight. The index pays for
// re-filing the animals that moved; the scan pays for measuring every animal per query.
// A second pair asks the same queries of a herd standing still. The scan compares squared
// distances, as a hand-written scan would. A third pair times the first query over 1,000
// objects in a chain 1,000 deep against the same number side by side: the filing pass must
// cost about the same for both; and a chain 4,000 deep against the one 1,000 deep, per
// object: the pass is linear in the depth.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "ratio_reporter.h"
#include "scratch_dir.h"

namespace mf::bench {
namespace {

constexpr int kAnimals = 1000;
constexpr int kQueries = 20;        // agents looking around per frame
constexpr float kWorld = 500;       // the herd roams a square this wide
constexpr float kSight = 40;        // how far an agent looks

struct Animal : Component {
  bool dead = false;
};

struct Herd {
  Herd() : engine(EngineSettings{dir.path(), 7, false}) {
    Random& r = engine.random();
    for (int i = 0; i < kAnimals; ++i) {
      GameObject& o = engine.CreateGameObject("animal" + std::to_string(i));
      o.transform().SetPosition({r.Range(0.0f, kWorld), 0, r.Range(0.0f, kWorld)});
      Animal& a = o.AddComponent<Animal>();
      a.dead = i % 10 == 0;
      animals.push_back(&a);
      steps.push_back({r.Range(-1.0f, 1.0f), 0, r.Range(-1.0f, 1.0f)});
    }
    for (int q = 0; q < kQueries; ++q) eyes.push_back({r.Range(0.0f, kWorld), 0, r.Range(0.0f, kWorld)});
    engine.Frame(1.0 / 60);
  }

  // Every animal takes its step, turning back at the edge of the world.
  void Move() {
    for (std::size_t i = 0; i < animals.size(); ++i) {
      Transform& t = animals[i]->gameObject().transform();
      Vector3 p = t.position() + steps[i];
      if (p.x < 0 || p.x > kWorld) steps[i].x = -steps[i].x;
      if (p.z < 0 || p.z > kWorld) steps[i].z = -steps[i].z;
      t.SetPosition(p);
    }
  }

  Animal* Scan(Vector3 centre) const {
    Animal* best = nullptr;
    float bestSqr = kSight * kSight;
    for (Animal* a : animals) {
      if (a->dead) continue;
      const Vector3 p = a->gameObject().transform().position();
      const float dx = p.x - centre.x, dz = p.z - centre.z;
      const float d2 = dx * dx + dz * dz;
      if (d2 <= bestSqr && (!best || d2 < bestSqr)) best = a, bestSqr = d2;
    }
    return best;
  }

  Animal* Indexed(Vector3 centre) const {
    return engine.spatial().Nearest<Animal>(centre, kSight, [](Animal& a) { return !a.dead; });
  }

  ScratchDir dir;
  Engine engine;
  std::vector<Animal*> animals;
  std::vector<Vector3> steps;
  std::vector<Vector3> eyes;
};

Herd& TheHerd() {
  static Herd herd;
  return herd;
}

template <bool Moving, bool UseIndex>
void Nearest(benchmark::State& state) {
  Herd& h = TheHerd();
  for (auto _ : state) {
    if (Moving) h.Move();
    for (Vector3 eye : h.eyes) {
      Animal* found = UseIndex ? h.Indexed(eye) : h.Scan(eye);
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}

// The first query after 1,000 objects are made, in a chain (each under the last, a step
// further along) or flat (each a root, where the chain's link of its number stands), so both
// fill the same cells of the index and only the filing differs.
template <bool Chain, int N = kAnimals>
void FirstQuery(benchmark::State& state) {
  ScratchDir dir;
  Engine engine(EngineSettings{dir.path(), 7, false});
  const Vector3 step{0.5f, 0, 0.25f};
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* at = nullptr;
    for (int i = 0; i < N; ++i) {
      at = &engine.CreateGameObject("link", Chain ? at : nullptr);
      at->transform().SetLocalPosition(Chain ? step : step * static_cast<float>(i + 1));
      at->AddComponent<Animal>();
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(engine.spatial().Nearest<Animal>({0, 0, 0}, kSight));
    state.PauseTiming();
    for (GameObject* root : engine.Roots()) engine.Destroy(root);
    engine.Frame(1.0 / 60);
    state.ResumeTiming();
  }
}

// Both ways must find the same animals, or the comparison means nothing.
bool Agree() {
  Herd& h = TheHerd();
  for (int frame = 0; frame < 5; ++frame) {
    h.Move();
    for (Vector3 eye : h.eyes) {
      if (h.Indexed(eye) != h.Scan(eye)) return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace mf::bench

int main(int argc, char** argv) {
  using namespace mf::bench;
  if (!Agree()) {
    std::fprintf(stderr, "the index and the scan found different animals\n");
    return 1;
  }
  RegisterSideBySide("IndexNearest/moving", Nearest<true, true>);
  RegisterSideBySide("ScanNearest/moving", Nearest<true, false>);
  RegisterSideBySide("IndexNearest/still", Nearest<false, true>);
  RegisterSideBySide("ScanNearest/still", Nearest<false, false>);
  RegisterSideBySide("FirstQuery/chain", FirstQuery<true>);
  RegisterSideBySide("FirstQuery/flat", FirstQuery<false>);
  RegisterSideBySide("FirstQuery/chain4000", FirstQuery<true, 4000>);
  return RunAndCompare(argc, argv, [](const RatioReporter& r) {
    PrintRatio("nearest among 1,000 moving animals, 20 queries a frame,",
               r.Nanoseconds("IndexNearest/moving"), r.Nanoseconds("ScanNearest/moving"), 1.0);
    PrintRatio("nearest among 1,000 animals standing still,", r.Nanoseconds("IndexNearest/still"),
               r.Nanoseconds("ScanNearest/still"), 0.5);
    PrintRatio("first query over a chain 1,000 deep against 1,000 flat,", r.Nanoseconds("FirstQuery/chain"),
               r.Nanoseconds("FirstQuery/flat"), 2.0);
    const double deep = r.Nanoseconds("FirstQuery/chain4000") / 4, shallow = r.Nanoseconds("FirstQuery/chain");
    const double linear = shallow > 0 ? deep / shallow : 0;
    std::printf("first query over a chain 4,000 deep against one 1,000 deep, per object = %.2f (goal <= 1.5): %s\n",
                linear, linear > 0 && linear <= 1.5 ? "met" : "MISSED");
  });
}

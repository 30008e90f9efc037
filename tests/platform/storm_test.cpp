// The storm: random creates, destroys, reparents, activations, moves and routines, made
// from inside every kind of hook and routine wait, with the engine's promises checked as it
// goes: hooks come in their order (OnEnable and OnDisable in turn, nothing after OnDestroy),
// every component that woke gets its OnDestroy before it is freed, and the spatial index
// holds exactly the active objects. Runs under the sanitizers in CI.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object_pool.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

struct Stormer;

// What the storm shares: its random source, the objects it may pick from, what is left of its
// budget of operations, and the first few broken promises.
struct Storm {
  explicit Storm(Engine& e, std::uint64_t seed) : engine(&e), rng(seed) {}

  Engine* engine;
  std::mt19937_64 rng;
  std::vector<Ref<GameObject>> objects;
  long budget = 100000;
  long made = 0;
  bool closing = false;  // the engine itself is going: it frees without hooks
  std::vector<std::string> broken;

  std::uint64_t Draw(std::uint64_t n) { return rng() % n; }
  bool Chance(int percent) { return Draw(100) < static_cast<std::uint64_t>(percent); }
  void Break(const std::string& what) {
    if (broken.size() < 10) broken.push_back(what);
  }
  GameObject* Pick() {
    while (!objects.empty()) {
      const std::size_t i = Draw(objects.size());
      if (GameObject* o = objects[i].get()) return o;
      objects[i] = objects.back();
      objects.pop_back();
    }
    return nullptr;
  }
  Stormer* PickStormer();
  void Act(const char* from);
  void Create();
  void CheckIndex(const char* when);
};

// Keeps its own account of its hooks and checks each one against it; every hook and every
// resume of its routines may set off more of the storm.
struct Stormer : Component {
  explicit Stormer(Storm& s) : storm(&s) {}
  ~Stormer() override {
    if (!storm->closing && awake && !destroyed) storm->Break("freed without OnDestroy: " + name());
  }

  void Hook(const char* which, bool wantLive) {
    if (destroyed) storm->Break(std::string(which) + " after OnDestroy on " + name());
    if (live != wantLive) storm->Break(std::string(which) + " out of turn on " + name());
    storm->Act(which);
  }
  void Awake() override {
    if (awake) storm->Break("a second Awake on " + name());
    awake = true;
    Hook("Awake", false);
  }
  void OnEnable() override {
    if (destroyed || live) storm->Break("OnEnable out of turn on " + name());
    live = true;
    Hook("OnEnable", true);
  }
  void Start() override { Hook("Start", true); }
  void Update() override { Hook("Update", true); }
  void LateUpdate() override { Hook("LateUpdate", true); }
  void OnDisable() override {
    if (!live) storm->Break("OnDisable out of turn on " + name());
    live = false;
    Hook("OnDisable", false);
  }
  void OnDestroy() override {
    Hook("OnDestroy", false);
    destroyed = true;
  }

  Routine Wander() {
    while (true) {
      switch (storm->Draw(5)) {
        case 0: co_await WaitForSeconds{storm->Draw(3) / 60.0}; break;
        case 1: co_await WaitForSecondsRealtime{storm->Draw(3) / 60.0}; break;
        case 2: co_await NextFrame{}; break;
        case 3: co_await WaitForEndOfFrame{}; break;
        default: {
          Storm* s = storm;
          co_await WaitUntil{[s] { return s->Chance(40); }};
        }
      }
      if (destroyed) storm->Break("a routine resumed after OnDestroy on " + name());
      if (!gameObject().activeInHierarchy()) storm->Break("a routine resumed while inactive on " + name());
      storm->Act("a routine");
      if (storm->Chance(10)) co_return;
    }
  }

  Storm* storm;
  bool awake = false, live = false, destroyed = false;
};

Stormer* Storm::PickStormer() {
  GameObject* o = Pick();
  return o ? o->GetComponent<Stormer>() : nullptr;
}

void Storm::Create() {
  GameObject* parent = Chance(60) ? Pick() : nullptr;
  auto make = [&] {
    GameObject& o = engine->CreateGameObject("s" + std::to_string(++made), parent);
    o.transform().SetLocalPosition({float(Draw(200)) - 100, 0, float(Draw(200)) - 100});
    objects.emplace_back(&o);
    if (Chance(80)) o.AddComponent<Stormer>(*this);
    if (Chance(20)) o.AddComponent<Stormer>(*this);
    return &o;
  };
  if (Chance(20)) {
    // A small template: wired first, woken together.
    engine->Build([&] {
      GameObject* root = make();
      parent = root;
      make();
    });
  } else {
    make();
  }
}

void Storm::Act(const char* from) {
  if (budget <= 0) return;
  const int acts = static_cast<int>(Draw(3));
  for (int i = 0; i < acts && budget > 0; ++i) {
    --budget;
    // Keep the crowd about a couple of hundred strong.
    const bool crowded = objects.size() > 250;
    switch (Draw(11)) {
      case 0:
      case 1:
        if (!crowded) Create();
        break;
      case 2:
        if (GameObject* o = Pick()) engine->Destroy(o);
        break;
      case 3:
        if (GameObject* o = Pick()) o->SetParent(Chance(30) ? nullptr : Pick(), Chance(50));
        break;
      case 4:
        if (GameObject* o = Pick()) o->SetActive(Chance(60));
        break;
      case 5:
        if (Stormer* s = PickStormer(); s && s->gameObject().activeInHierarchy()) s->StartRoutine(s->Wander());
        break;
      case 6:
        if (Stormer* s = PickStormer()) engine->Destroy(s);
        break;
      case 7:
        if (Stormer* s = PickStormer()) s->SetEnabled(Chance(70));
        break;
      case 8:
        if (GameObject* o = Pick()) o->transform().SetPosition({float(Draw(200)) - 100, 0, float(Draw(200)) - 100});
        break;
      case 9:
        if (Stormer* s = PickStormer(); s && s->gameObject().activeInHierarchy() && !s->beingDestroyed()) {
          s->Invoke([this] { Act("a delayed call"); }, Draw(3) / 60.0);
        }
        break;
      default:
        if (Chance(20)) CheckIndex(from);
        break;
    }
  }
}

void Storm::CheckIndex(const char* when) {
  const float everywhere = std::numeric_limits<float>::infinity();
  std::set<GameObject*> filed, active;
  for (Stormer* s : engine->spatial().Within<Stormer>({0, 0, 0}, everywhere)) filed.insert(&s->gameObject());
  // Active as each object reports itself at this moment: mid-way through a parent's change
  // of activity, the children it has not reached yet still report their old activity.
  for (Stormer* s : engine->FindObjectsOfType<Stormer>(true)) {
    if (s->gameObject().activeInHierarchy()) active.insert(&s->gameObject());
  }
  if (filed != active) {
    std::string odd;
    for (GameObject* o : filed) {
      if (!active.count(o)) odd += " " + o->name();
    }
    Break("the index holds " + std::to_string(filed.size()) + " objects, " + std::to_string(active.size()) +
          " are active, seen from " + when + "; filed but not active:" + odd);
  }
}

class StormTest : public testing::EngineTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(StormTest, KeepsEveryPromise) {
  const std::size_t pooled = ObjectPool::slotsInUse(), slots = ObjectPool::slotsMade();
  auto storm = std::make_unique<Storm>(engine(), GetParam());
  for (int i = 0; i < 40; ++i) storm->Create();
  long frames = 0;
  while (storm->budget > 0 && frames < 200000) {
    engine().Frame(kStep);
    ++frames;
    storm->CheckIndex("the end of a frame");
    // A storm that died down is started again from outside.
    if (storm->objects.size() < 10) {
      for (int i = 0; i < 20; ++i) storm->Create();
    }
    ASSERT_TRUE(storm->broken.empty()) << "seed " << GetParam() << ", frame " << frames << ": "
                                       << storm->broken.front();
  }
  EXPECT_LE(storm->budget, 0) << "the storm ran out of frames";
  storm->closing = true;
  Restart();  // frees the last of the storm's objects while the storm is still there to see
  // Every pooled slot came back, each once (under AddressSanitizer there are no pools: it
  // watches every object itself).
  EXPECT_EQ(ObjectPool::slotsInUse(), pooled);
  EXPECT_LE(ObjectPool::slotsMade() - slots, static_cast<std::size_t>(storm->made) / 2)
      << "freed objects' slots are taken again (each object made two: itself, its stormer)";
}

INSTANTIATE_TEST_SUITE_P(Seeds, StormTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace mf

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::EngineTest;

// Final kinds: the engine keeps a list of each and finds them without a walk.
struct Manager final : Component {};
struct SpecialManager final : Component {};

// What the walk of the scenes finds first: the answer the kind's list must give.
template <class T>
T* Walked(Engine& engine) {
  const std::vector<T*> all = engine.FindObjectsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

using FindByKindTest = EngineTest;

// Random creations, activations, reparentings and destructions of objects and components,
// a frame now and then: after every step the find of a final kind agrees with the walk.
TEST_F(FindByKindTest, AFindOfAFinalKindAgreesWithTheWalkThroughEveryChange) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    Restart();
    std::mt19937 rng(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::vector<Ref<GameObject>> objects;
    auto live = [&]() {
      std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
      return objects.size();
    };
    for (int step = 0; step < 3000; ++step) {
      const std::size_t n = live();
      GameObject* some = n ? objects[pick(n)].get() : nullptr;
      switch (rng() % 9) {
        case 0:
        case 1:
          objects.emplace_back(&engine().CreateGameObject("o", rng() % 2 ? some : nullptr));
          break;
        case 2:
          if (some) some->AddComponent<Manager>();
          break;
        case 3:
          if (some) some->AddComponent<SpecialManager>();
          break;
        case 4:
          if (some) some->SetActive(!some->activeSelf());
          break;
        case 5:
          if (some) some->SetParent(rng() % 3 ? objects[pick(n)].get() : nullptr);
          break;
        case 6:
          if (some) engine().Destroy(some);
          break;
        case 7:
          if (some && !some->components().empty()) {
            engine().Destroy(some->components()[pick(some->components().size())].get());
          }
          break;
        default:
          Step();
          break;
      }
      ASSERT_EQ(engine().FindObjectOfType<Manager>(), Walked<Manager>(engine())) << seed << " " << step;
      ASSERT_EQ(engine().FindObjectOfType<SpecialManager>(), Walked<SpecialManager>(engine()))
          << seed << " " << step;
    }
  }
}

// A hook that runs while a parent deactivates (before its children are told) must not find
// what lies under the inactive parent, nor a hook of a later tree torn down in the same pass
// what an earlier one held.
struct FindsOnDisable : Component {
  Manager* found = reinterpret_cast<Manager*>(1);
  void OnDisable() override { found = engine().FindObjectOfType<Manager>(); }
};

struct FindsOnDestroy : Component {
  Manager** found = nullptr;
  void OnDestroy() override { *found = engine().FindObjectOfType<Manager>(); }
};

TEST_F(FindByKindTest, AHookFindsWhatIsActiveAtThatMoment) {
  GameObject& parent = engine().CreateGameObject("parent");
  auto& watcher = parent.AddComponent<FindsOnDisable>();
  GameObject& child = engine().CreateGameObject("child", &parent);
  Manager& manager = child.AddComponent<Manager>();
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), &manager);
  parent.SetActive(false);
  EXPECT_EQ(watcher.found, nullptr);
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), nullptr);
  parent.SetActive(true);
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), &manager);
  // Torn down in the same pass, before the watcher's tree: gone for the watcher's OnDestroy.
  GameObject& other = engine().CreateGameObject("other");
  Manager* foundLast = &manager;
  other.AddComponent<FindsOnDestroy>().found = &foundLast;
  engine().Destroy(&parent);
  engine().Destroy(&other);
  Step();
  EXPECT_EQ(foundLast, nullptr);
}

// Of two, the first in the scenes' order, whichever was made first; none once destroyed.
TEST_F(FindByKindTest, OfTwoTheFirstInTheScenesOrder) {
  GameObject& first = engine().CreateGameObject("first");
  GameObject& second = engine().CreateGameObject("second");
  Manager& later = second.AddComponent<Manager>();
  GameObject& child = engine().CreateGameObject("child", &first);
  Manager& earlier = child.AddComponent<Manager>();
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), &earlier);  // depth first: first's child
  engine().Destroy(&first);
  Step();
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), &later);
  engine().Destroy(&later);
  Step();
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), nullptr);
}

}  // namespace
}  // namespace mf

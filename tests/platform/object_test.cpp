#include "platform/engine/object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/object_pool.h"
#include "platform/engine/text.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::EngineTest;

// Upcasts are implicit; a downcast has to be spelled out; unrelated kinds do not convert.
static_assert(std::is_convertible_v<Ref<Button>, Ref<Component>>);
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Button>>);
static_assert(std::is_constructible_v<Ref<Button>, Ref<Component>>);
static_assert(!std::is_constructible_v<Ref<Button>, Ref<Text>>);

using RefTest = EngineTest;

TEST_F(RefTest, ADowncastIsCheckedAndEveryHandleEmptiesWithItsObject) {
  GameObject& o = engine().CreateGameObject("btnPlay");
  Button& button = o.AddComponent<Button>();
  Text& label = o.AddComponent<Text>();
  const Ref<Component> asButton(&button), asText(&label);
  EXPECT_EQ(Ref<Button>(asButton).get(), &button);
  EXPECT_EQ(Ref<Button>(asText).get(), nullptr);  // a Text is no Button
  const Ref<Button> kept(asButton);
  engine().Destroy(&o);
  Step();
  EXPECT_FALSE(kept);
  EXPECT_EQ(Ref<Button>(asButton).get(), nullptr);
}

// Freed objects' cells are taken again by new ones: a handle to a freed object must not
// read the newcomer in its cell, and a handle kept past its engine reads empty.
TEST_F(RefTest, AHandleNeverSeesALaterObjectAndOutlivesItsEngine) {
  std::vector<Ref<GameObject>> gone;
  for (int i = 0; i < 100; ++i) {
    GameObject& o = engine().CreateGameObject("gone");
    gone.emplace_back(&o);
    engine().Destroy(&o);
  }
  Step();
  std::vector<Ref<GameObject>> fresh;
  for (int i = 0; i < 100; ++i) fresh.emplace_back(&engine().CreateGameObject("fresh"));
  for (const auto& ref : gone) EXPECT_FALSE(ref);
  for (const auto& ref : fresh) EXPECT_TRUE(ref);
  Restart();
  for (const auto& ref : fresh) EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Ref<GameObject>().get(), nullptr);
  EXPECT_EQ(Ref<GameObject>(nullptr).get(), nullptr);
}

// Objects live in pools by size: a freed object's memory goes to the next one of its size,
// the pools grow only past the most ever alive at once, and every slot comes back.
TEST(ObjectPoolTest, FreedObjectsMakeRoomForTheNextAndEverySlotComesBack) {
  if (!ObjectPool::pooling()) GTEST_SKIP() << "each object is its own heap allocation here";
  const std::size_t inUse = ObjectPool::slotsInUse();
  {
    testing::TempDir dir;
    Engine engine(EngineSettings{dir.path(), 1, false});
    auto herd = [&] {
      std::vector<const void*> at;
      for (int i = 0; i < 200; ++i) {
        GameObject& o = engine.CreateGameObject("Animal");
        at.push_back(&o);
        at.push_back(&o.AddComponent<Button>());
        at.push_back(&engine.CreateGameObject("Label", &o).AddComponent<Text>());
      }
      return at;
    };
    auto cull = [&] {
      for (GameObject* root : engine.Roots()) engine.Destroy(root);
      engine.Frame(1.0 / 60);
    };
    std::vector<const void*> first = herd();
    cull();
    const std::size_t made = ObjectPool::slotsMade();
    std::vector<const void*> second = herd();
    EXPECT_EQ(ObjectPool::slotsMade(), made) << "the second herd fits in the first's slots";
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
    cull();
  }
  EXPECT_EQ(ObjectPool::slotsInUse(), inUse);
}

}  // namespace
}  // namespace mf

#include "platform/engine/object.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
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

}  // namespace
}  // namespace mf

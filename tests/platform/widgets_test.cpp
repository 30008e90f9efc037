/*
 * Checks, on one object with both a Button and a Slider, that a control works only when its object
 * is active, the component enabled and its interactable flag set. Each case builds a fresh object,
 * applies the three flags and compares what the controls report with the flags taken together.
 */
#include <gtest/gtest.h>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/slider.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using WidgetTest = testing::EngineTest;

TEST_F(WidgetTest, AControlCanBeUsedOnlyWhenActiveEnabledAndInteractable) {
  struct Case {
    bool active, enabled, interactable;
  };
  const Case cases[] = {{true, true, true},  {false, true, true}, {true, false, true},
                        {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "active=" << c.active << " enabled=" << c.enabled
                                      << " interactable=" << c.interactable);
    GameObject& o = engine().CreateGameObject("btnPlay");
    Button& button = o.AddComponent<Button>();
    Slider& slider = o.AddComponent<Slider>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    button.interactable = slider.interactable = c.interactable;
    button.SetEnabled(c.enabled);
    slider.SetEnabled(c.enabled);
    o.SetActive(c.active);
    const bool usable = c.active && c.enabled && c.interactable;
    EXPECT_EQ(button.CanClick(), usable);
    EXPECT_EQ(slider.CanDrag(), usable);
    // Click reports whether it went through, and the count below shows that a refused one does not
    // run onClick.
    EXPECT_EQ(button.Click(), usable);
    EXPECT_EQ(clicks, usable ? 1 : 0);
    engine().Destroy(&o);
  }
}

}  // namespace
}  // namespace mf

/*
 * Checks which object takes a touch when rectangles overlap, and that buttons and sliders refuse
 * use while something covers them. The constructor builds a screen with one button; tests then lay
 * windows and pictures over it and ask UiRaycast for the cover, the hit and the control. What is
 * drawn later lies on top, among roots as well as siblings, and a cover counts when it lies over
 * the control's centre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/ui_raycast.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

class UiRaycastTest : public testing::EngineTest {
 protected:
  UiRaycastTest() { BuildScreen(); }

  // A screen with one button in it, as a menu template builds one.
  void BuildScreen() {
    clicks_ = 0;
    screen_ = &engine().CreateGameObject("menuObj");
    screen_->rect = {0, 0, 120, 40};
    // Spans x 40 to 60 and y 30 to 34 on the screen, so its centre, which decides whether it is
    // covered, is (50, 32).
    play_ = &UiObject(*screen_, "Play", {40, 30, 20, 4});
    button_ = &play_->AddComponent<Button>();
    button_->onClick.Add([this] { ++clicks_; });
  }

  GameObject& UiObject(GameObject& parent, std::string name, Rect rect) {
    GameObject& o = engine().CreateGameObject(std::move(name), &parent);
    o.rect = rect;
    return o;
  }
  // A window as the templates build one: its rectangle, a full-screen backdrop that
  // catches touches, its frame and a button of its own.
  GameObject& Window(std::string name) {
    GameObject& w = engine().CreateGameObject(std::move(name));
    w.rect = {35, 13, 50, 14};
    // The rectangle is relative to the window, so the offset of (-35, -13) undoes the window's own
    // (35, 13) and the backdrop starts at the screen's corner.
    UiObject(w, "Backdrop", {-35, -13, 120, 40}).AddComponent<Image>().color = {0, 0, 0, 0.5f};
    UiObject(w, "Image", {0, 0, 50, 14}).AddComponent<Image>();
    UiObject(w, "btnNo", {29, 8, 16, 3}).AddComponent<Button>();
    return w;
  }
  // The name of what covers the button, or an empty string when it is free to use. A window's
  // backdrop is reported under the window's name.
  std::string CoverName() {
    const GameObject* cover = UiRaycast::Of(engine()).CoveredBy(*play_);
    return cover ? cover->name() : "";
  }

  GameObject* screen_ = nullptr;
  GameObject* play_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(UiRaycastTest, AWindowOverAControlTakesItsTouchesUntilItGoes) {
  EXPECT_TRUE(button_->CanClick());
  GameObject& window = Window("winExit");
  // Seen at once, in the same frame the window opened.
  EXPECT_EQ(CoverName(), "winExit");
  EXPECT_FALSE(button_->CanClick());
  EXPECT_FALSE(button_->Click());
  EXPECT_EQ(clicks_, 0);
  // The backdrop lies under the window's own button in the drawing order, so it does not block it.
  EXPECT_TRUE(window.FindChild("btnNo")->GetComponent<Button>()->CanClick());

  window.SetActive(false);
  EXPECT_TRUE(button_->CanClick());
  window.SetActive(true);
  EXPECT_FALSE(button_->CanClick());
  // Marked for destruction is gone for the player, though it lives to the frame's end.
  engine().Destroy(&window);
  EXPECT_TRUE(button_->Click());
  Step();
  EXPECT_TRUE(button_->CanClick());
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiRaycastTest, WhatCoversAControlFollowsTheDrawingOrder) {
  struct Case {
    const char* what;
    std::function<void()> add;
    const char* cover;  // "" when the control stays usable
  };
  // The two banners show the rule for the centre: {30, 28, 40, 8} reaches x 70 and y 36 and holds
  // (50, 32), while {30, 28, 12, 3} ends at (42, 31) and overlaps just a corner.
  const Case cases[] = {
      {"a later root over it", [this] { Window("winSettings"); }, "winSettings"},
      {"an earlier root under it",
       [this] {
         Window("winBehind");
         GameObject& later = engine().CreateGameObject("menuObj2");
         later.rect = {0, 0, 120, 40};
         play_->SetParent(&later, false);  // under a root drawn after the window
       },
       ""},
      {"a later sibling's picture over its centre",
       [this] { UiObject(*screen_, "imgBanner", {30, 28, 40, 8}).AddComponent<Image>(); },
       "imgBanner"},
      {"a later sibling's picture over its corner only",
       [this] { UiObject(*screen_, "imgBanner", {30, 28, 12, 3}).AddComponent<Image>(); }, ""},
      {"a panel that lets touches through",
       [this] {
         UiObject(*screen_, "winHud", {0, 0, 120, 40}).AddComponent<Image>().raycastTarget = false;
       },
       ""},
      {"a disabled image",
       [this] { UiObject(*screen_, "imgOff", {0, 0, 120, 40}).AddComponent<Image>().SetEnabled(false); },
       ""},
      {"an inactive window",
       [this] { Window("winPause").SetActive(false); }, ""},
      {"a clear backdrop (alpha 0) still catches",
       [this] {
         GameObject& w = engine().CreateGameObject("DailogCanvas");
         w.rect = {0, 0, 120, 40};
         w.AddComponent<Image>().color = {0, 0, 0, 0};
       },
       "DailogCanvas"},
      {"its own icon over its centre passes the touch on",
       [this] { UiObject(*play_, "imgLock", {5, 1, 10, 2}).AddComponent<Image>(); }, ""},
      {"a nested button over its centre takes the touch",
       [this] { UiObject(*play_, "btnInner", {5, 1, 10, 2}).AddComponent<Button>(); },
       "btnInner"},
      {"a parent's backdrop under it",
       [this] { screen_->AddComponent<Image>(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old engine takes the button with it, so the screen must be rebuilt before c.add() uses
    // play_ or screen_.
    Restart();
    BuildScreen();
    c.add();
    EXPECT_EQ(CoverName(), c.cover);
    EXPECT_EQ(button_->CanClick(), std::string(c.cover).empty());
  }
}

TEST_F(UiRaycastTest, APointLandsOnTheTopMostCatcherAndReachesItsControl) {
  GameObject& icon = UiObject(*play_, "imgIcon", {0, 0, 4, 4});
  icon.AddComponent<Image>();
  UiRaycast& ray = UiRaycast::Of(engine());
  EXPECT_EQ(ray.HitAt({41, 31}), &icon);
  // The icon has no control of its own, so the touch goes up to the button that holds it.
  EXPECT_EQ(ray.ControlAt({41, 31}), play_);
  EXPECT_EQ(ray.HitAt({55, 31}), play_);
  // Right and bottom edges lie outside; nothing under a bare screen root catches.
  EXPECT_EQ(ray.HitAt({60, 31}), nullptr);
  EXPECT_EQ(ray.ControlAt({5, 5}), nullptr);

  GameObject& window = Window("winExit");
  // The window's frame ends at y 27, so at y 31 the backdrop is on top; no control holds it, hence
  // the null below.
  EXPECT_EQ(ray.HitAt({41, 31})->name(), "Backdrop");
  EXPECT_EQ(ray.ControlAt({41, 31}), nullptr);
  EXPECT_EQ(ray.ControlAt({65, 22}), window.FindChild("btnNo"));
  // Play, its icon, the backdrop, the frame and btnNo, in drawing order; the bare roots without an
  // Image are not among them.
  ASSERT_EQ(ray.Catchers().size(), 5u);
  EXPECT_EQ(ray.Catchers().front().object, play_);
  EXPECT_EQ(ray.Catchers().back().object, window.FindChild("btnNo"));
}

TEST_F(UiRaycastTest, ASliderUnderAWindowCannotBeDragged) {
  Slider& music = UiObject(*screen_, "MusicSlider", {40, 20, 40, 1}).AddComponent<Slider>();
  EXPECT_TRUE(music.CanDrag());
  Window("winExit");
  EXPECT_FALSE(music.CanDrag());
}

TEST_F(UiRaycastTest, AMovedRectangleCountsFromTheNextFrame) {
  GameObject& panel = UiObject(*screen_, "imgBanner", {0, 0, 10, 4});
  panel.AddComponent<Image>();
  EXPECT_TRUE(button_->CanClick());
  // Assigned without telling the raycast, so the new place is asked for after a Step.
  panel.rect = {30, 28, 40, 8};
  Step();
  EXPECT_FALSE(button_->CanClick());
}

}  // namespace
}  // namespace mf

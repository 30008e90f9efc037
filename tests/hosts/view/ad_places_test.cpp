#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/menu_widgets.h"
#include "content/scenes.h"
#include "gameplay/mission_controller/game_play.h"
#include "hosts/view/ad_places.h"
#include "hosts/view/view_builder.h"
#include "hosts/widget_test.h"
#include "menus/menu_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"

namespace mf {
namespace {

using view::AdFormat;
using view::PlaceAd;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(AdPlacesTest, AnAdTakesTheFirstFreePlaceOfItsFormatAndShrinksBeforeItHidesAnything) {
  // A 100 x 50 surface, a 40 x 10 banner (else 20 x 5) and a 30 x 20 rectangle.
  const std::vector<Vector2> banner{{40, 10}, {20, 5}};
  const std::vector<Vector2> rectangle{{30, 20}};
  const Rect topCentre{30, 0, 40, 10}, bottomCentre{30, 40, 40, 10};
  struct Case {
    const char* what;
    AdFormat format;
    std::vector<Rect> keepClear;
    std::optional<Rect> expected;
  };
  const Case cases[] = {
      {"a free screen: the banner on top", AdFormat::Banner, {}, topCentre},
      {"a title on top: at the bottom", AdFormat::Banner, {{45, 2, 10, 1}}, bottomCentre},
      {"top and bottom centre taken: the top left corner", AdFormat::Banner, {{41, 5, 18, 40}}, Rect{0, 0, 40, 10}},
      {"only the bottom right free", AdFormat::Banner, {{0, 0, 100, 39}, {0, 39, 60, 11}}, Rect{60, 40, 40, 10}},
      {"no room at full size: the smaller one",
       AdFormat::Banner,
       {{0, 5, 100, 40}, {0, 0, 39, 1}, {61, 0, 39, 1}},
       Rect{40, 0, 20, 5}},
      {"a touching edge is no overlap", AdFormat::Banner, {{0, 10, 100, 30}}, topCentre},
      {"no room at all", AdFormat::Banner, {{0, 0, 100, 50}}, std::nullopt},
      {"the rectangle at the bottom left", AdFormat::Rectangle, {}, Rect{0, 30, 30, 20}},
      {"then bottom right, then the top", AdFormat::Rectangle, {{0, 45, 100, 5}}, Rect{0, 0, 30, 20}},
      {"then the sides' middle", AdFormat::Rectangle, {{0, 0, 100, 14}, {0, 36, 100, 14}}, Rect{0, 15, 30, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Rect> place =
        PlaceAd(c.format, 100, 50, c.format == AdFormat::Banner ? banner : rectangle, c.keepClear);
    ASSERT_EQ(place.has_value(), c.expected.has_value());
    if (place) {
      EXPECT_EQ(*place, *c.expected);
    }
  }
  // A margin keeps it off the edges; an ad larger than the surface has no place.
  EXPECT_EQ(PlaceAd(AdFormat::Rectangle, 100, 50, rectangle, {}, 4), (Rect{4, 26, 30, 20}));
  const std::vector<Vector2> huge{{200, 10}};
  EXPECT_FALSE(PlaceAd(AdFormat::Banner, 100, 50, huge, {}).has_value());
}

class KeepClearTest : public testing::WidgetTest {};

TEST_F(KeepClearTest, ControlsFiguresAndPicturesInFrontStayInSightBackdropsAndWhatAWindowCoversDoNot) {
  GameObject& screen = Widget("Screen", {0, 0, 120, 40});
  screen.AddComponent<Image>().picture = "Panel_Menu";  // the screen's full-screen backdrop
  GameObject& title = Widget("Title", {45, 2, 30, 1}, &screen);
  Label(title, "MARROWFEN");
  Label(Widget("Blank", {10, 2, 10, 1}, &screen), " ");
  GameObject& off = Widget("btnOff", {2, 35, 16, 3}, &screen);
  off.AddComponent<Button>().interactable = false;  // shown disabled: still in sight
  Widget("Health", {2, 30, 20, 1}, &screen).AddComponent<Slider>().interactable = false;
  Widget("Portrait", {2, 10, 8, 4}, &screen).AddComponent<Image>().picture = "Portrait_Lion";
  Widget("Plain", {60, 20, 20, 10}, &screen).AddComponent<Image>();
  Widget("Clear", {60, 20, 5, 5}, &screen).AddComponent<Image>().color = {1, 1, 1, 0};

  auto names = [&] {
    const view::View v = view::BuildView(engine());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v.widgets.size(); ++i) {
      if (view::MustStayInSight(v, static_cast<int>(i))) out.push_back(v.widgets[i].name);
    }
    EXPECT_EQ(view::KeepClearOf(v).size(), out.size());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Title", "btnOff", "Health", "Portrait"}));

  // A window over it: a see-through backdrop that catches touches, and its framed panel.
  GameObject& window = Widget("winExit", {0, 0, 120, 40});
  Image& backdrop = window.AddComponent<Image>();
  backdrop.color = {0, 0, 0, 0.5f};
  GameObject& frame = Widget("Image", {35, 13, 50, 14}, &window);
  frame.AddComponent<Image>().picture = "Panel_Exit";
  Label(Widget("Question", {45, 15, 30, 1}, &window), "Do you want to quit?");
  EXPECT_EQ(names(), (std::vector<std::string>{"Image", "Question"})) << "what the window dims is left out";
  // A window over that, framed as the game frames its pause window: a plain panel with no
  // picture of its own beside the backdrop. Its frame stays in sight too.
  GameObject& pause = Widget("winPause", {});
  WindowFrame(pause, {28, 9, 64, 22}, "");
  Label(Widget("Title", {2, 1, 60, 1}, &pause), "Paused");
  EXPECT_EQ(names(), (std::vector<std::string>{"Image", "Title"}));
}

// The game's own screens: a phone's banner finds room on each without hiding a thing.
class AdPlacesOnScreensTest : public testing::MenuTest {
 protected:
  // The banner of the browser build in canvas units, at full size and three quarters, on
  // a surface of `width` x `height` CSS px (320 x 40 px at least).
  static std::vector<Vector2> BannerOn(float width, float height) {
    const float w = std::max(320.0f, std::min(width * 0.3f, 468.0f)), h = w * 50 / 320 * 0.8f;
    const Vector2 full{w * view::kCanvasWidth / width, h * view::kCanvasHeight / height};
    return {full, {full.x * 0.75f, full.y * 0.75f}};
  }
  // The browser's medium rectangle (300 x 250 px, else three quarters or half of it, 4 px
  // in from the edges) in canvas units on a surface of `width` x `height` CSS px.
  static std::vector<Vector2> RectangleOn(float width, float height) {
    const float w = std::min(width * 0.28f, 300.0f), h = w * 250 / 300;
    const Vector2 full{w * view::kCanvasWidth / width, h * view::kCanvasHeight / height};
    return {full, {full.x * 0.75f, full.y * 0.75f}, {full.x * 0.5f, full.y * 0.5f}};
  }
  // The medium rectangle over the window `name` leaves the window's frame and everything
  // else in sight.
  void ExpectRectangleClearOf(const char* name) {
    SCOPED_TRACE(name);
    Step(2);
    const view::View v = view::BuildView(engine());
    const GameObject* window = engine().Find(name);
    ASSERT_NE(window, nullptr);
    const view::Widget* frame = nullptr;
    for (const view::Widget& w : v.widgets) {
      if (w.object && w.object->parent() == window && w.name == "Image") frame = &w;
    }
    ASSERT_NE(frame, nullptr);
    const std::vector<Rect> keep = view::KeepClearOf(v);
    for (const auto& [w, h] : {std::pair{844.0f, 390.0f}, {667.0f, 375.0f}, {1280.0f, 720.0f}}) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h);
      const auto place = PlaceAd(AdFormat::Rectangle, view::kCanvasWidth, view::kCanvasHeight, RectangleOn(w, h),
                                 keep, 4 * view::kCanvasWidth / w);
      if (!place) continue;  // not drawn: it hides nothing
      EXPECT_FALSE(Overlap(*place, frame->rect));
      for (const Rect& r : keep) EXPECT_FALSE(Overlap(*place, r));
    }
  }

  void ExpectRoom(const char* screen) {
    SCOPED_TRACE(screen);
    Step();
    const view::View v = view::BuildView(engine());
    const std::vector<Rect> keep = view::KeepClearOf(v);
    ASSERT_FALSE(keep.empty());
    for (const auto& [w, h] : {std::pair{844.0f, 390.0f}, {667.0f, 375.0f}, {1280.0f, 720.0f}, {1920.0f, 1080.0f}}) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h);
      const auto place = PlaceAd(AdFormat::Banner, view::kCanvasWidth, view::kCanvasHeight, BannerOn(w, h), keep);
      ASSERT_TRUE(place.has_value());
      for (const Rect& r : keep) EXPECT_FALSE(Overlap(*place, r));
    }
  }
};

TEST_F(AdPlacesOnScreensTest, EveryMenuScreenAndTheHuntHaveRoomForTheBanner) {
  ExpectRoom("main menu");
  Click("btnSettings");
  ExpectRoom("settings");
  Click("BackBtn");
  Click("OnExitClick");
  ExpectRoom("exit prompt");
  Click("btnNo");
  Click("Play");
  ExpectRoom("animal selection");
  Click("TopButtonsClick1");
  ExpectRoom("attributes");
  Click("TopButtonsClick2");
  ExpectRoom("skills");
  Click("winTopPanel/btnStore");
  ExpectRoom("store");
  Click("Dispose");
  Click("btnPlay");
  ExpectRoom("map selection");
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
  Step(2);
  ExpectRoom("the mission's intro");
  Click("CloseDailoge");
  ExpectRoom("the hunt");
  Click("btnPause");
  ExpectRoom("pause");
}

TEST_F(AdPlacesOnScreensTest, TheRectangleKeepsClearOfThePauseAndResultWindows) {
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
  Step(2);
  Click("CloseDailoge");
  Click("btnPause");
  ExpectRectangleClearOf("winPause");
  Click("winPause/btnResume");
  Step(2);
  engine().FindObjectOfType<GamePlay>()->MissionSuccess();
  ExpectRectangleClearOf("winLevelUp");
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
  Step(2);
  Click("CloseDailoge");
  engine().FindObjectOfType<GamePlay>()->MissionFailed();
  ExpectRectangleClearOf("winLevelFailed");
}

}  // namespace
}  // namespace mf

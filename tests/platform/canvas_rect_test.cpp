#include <gtest/gtest.h>

#include <array>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

class CanvasRectTest : public testing::EngineTest {
 protected:
  GameObject& Ui(const char* name, Rect rect, GameObject* parent = nullptr) {
    GameObject& o = engine().CreateGameObject(name, parent);
    o.rect = rect;
    return o;
  }
};

void ExpectRect(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.width, want.width, 1e-4f);
  EXPECT_NEAR(got.height, want.height, 1e-4f);
}

TEST_F(CanvasRectTest, ChildrenArePlacedFromTheirParentsTopLeft) {
  GameObject& window = Ui("winLevelUp", {30, 10, 60, 20});
  GameObject& group = engine().CreateGameObject("Group", &window);  // no rect of its own
  GameObject& label = Ui("txtGold", {5, 2, 10, 1}, &group);
  ExpectRect(window.CanvasRect(), {30, 10, 60, 20});
  ExpectRect(label.CanvasRect(), {35, 12, 10, 1});
  window.rect.x = 0;  // moving the window carries what is in it
  ExpectRect(label.CanvasRect(), {5, 12, 10, 1});
}

TEST_F(CanvasRectTest, PivotRotationAndScalePlaceTheCorners) {
  struct Case {
    const char* what;
    Vector2 pivot;
    float rotation;
    Vector2 scale;
    std::array<Vector2, 4> corners;  // top-left, top-right, bottom-right, bottom-left
  };
  // A 4 x 2 rectangle at (10, 10).
  const Case cases[] = {
      {"plain", {0, 0}, 0, {1, 1}, {{{10, 10}, {14, 10}, {14, 12}, {10, 12}}}},
      {"scaled about the top-left", {0, 0}, 0, {2, 3}, {{{10, 10}, {18, 10}, {18, 16}, {10, 16}}}},
      {"scaled about the centre", {0.5f, 0.5f}, 0, {2, 2}, {{{8, 9}, {16, 9}, {16, 13}, {8, 13}}}},
      // Counter-clockwise on the screen: the top edge turns to point up.
      {"quarter turn about the top-left", {0, 0}, 90, {1, 1}, {{{10, 10}, {10, 6}, {12, 6}, {12, 10}}}},
      {"half turn about the centre", {0.5f, 0.5f}, 180, {1, 1}, {{{14, 12}, {10, 12}, {10, 10}, {14, 10}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GameObject& o = Ui("imgArrow", {10, 10, 4, 2});
    o.pivot = k.pivot;
    o.rectRotation = k.rotation;
    o.rectScale = k.scale;
    const auto corners = o.CanvasCorners();
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(corners[i], k.corners[i]) << "corner " << i;
    }
    engine().Destroy(&o);
  }
}

TEST_F(CanvasRectTest, TurningAndScalingAPanelCarriesItsContents) {
  // A radar panel turned with the player: a marker 5 cells right of the centre ends up
  // 5 cells above it after a quarter turn, twice as far when the panel is scaled.
  GameObject& radar = Ui("MiniMap", {50, 10, 20, 20});
  radar.pivot = {0.5f, 0.5f};
  GameObject& marker = Ui("Marker", {15, 10, 0, 0}, &radar);  // the centre is at (10, 10)
  EXPECT_EQ(marker.CanvasCorners()[0], (Vector2{65, 20}));
  radar.rectRotation = 90;
  EXPECT_EQ(marker.CanvasCorners()[0], (Vector2{60, 15}));
  radar.rectScale = {2, 2};
  EXPECT_EQ(marker.CanvasCorners()[0], (Vector2{60, 10}));

  // A marker kept upright while the map turns.
  GameObject& upright = Ui("imgDeer", {14, 10, 2, 2}, &radar);
  upright.SetCanvasRotation(0);
  EXPECT_EQ(upright.CanvasRotation(), 0);
  EXPECT_EQ(upright.rectRotation, -90);
  const auto corners = upright.CanvasCorners();
  EXPECT_EQ(corners[1].y, corners[0].y);  // its top edge is level again
  EXPECT_EQ(corners[1].x - corners[0].x, 4);  // and still scaled with the map

  // A turned child's bounds are the box around its turned corners.
  radar.rectRotation = 0;
  radar.rectScale = {1, 1};
  GameObject& arrow = Ui("imgArrow", {8, 9, 4, 2}, &radar);
  arrow.pivot = {0.5f, 0.5f};
  arrow.rectRotation = 90;
  ExpectRect(arrow.CanvasRect(), {59, 18, 2, 4});
  arrow.rectRotation = 45;
  const Rect box = arrow.CanvasRect();
  EXPECT_NEAR(box.width, 3 * 1.41421356f, 1e-3f);
  EXPECT_NEAR(box.x + box.width / 2, 60, 1e-3f);
  EXPECT_NEAR(box.y + box.height / 2, 20, 1e-3f);
}

}  // namespace
}  // namespace mf

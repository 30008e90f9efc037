#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/minimap/inner_map.h"
#include "gameplay/minimap/map_arrow.h"
#include "gameplay/minimap/map_canvas_controller.h"
#include "gameplay/minimap/map_marker.h"
#include "gameplay/minimap/marker_group.h"
#include "gameplay_fixture.h"

namespace mf {
namespace {

// The gameplay fixture with a minimap panel: a 40 x 40 inner map (radius 20) with its
// marker group, and the arrow. The player's animal stands at the origin facing north.
class MinimapTest : public testing::GamePlayTest {
 protected:
  static constexpr float kRadius = 20;

  void OpenWithMap(bool withMap = true) {
    Open();
    if (withMap) {
      engine().Build([&] {
        GameObject& panel = engine().CreateGameObject("miniMap");
        panel.rect = {10, 0, 40, 40};
        GameObject& inner = engine().CreateGameObject("InnerMap", &panel);
        inner.rect = {0, 0, 40, 40};
        inner.pivot = {0.5f, 0.5f};
        inner.AddComponent<InnerMap>();
        GameObject& group = engine().CreateGameObject("MarkerGroup", &inner);
        group.rect = {0, 0, 40, 40};
        group.AddComponent<MarkerGroup>();
        GameObject& arrow = engine().CreateGameObject("MapArrow", &panel);
        arrow.rect = {18, 18, 4, 4};
        arrow.pivot = {0.5f, 0.5f};
        arrow.AddComponent<MapArrow>();
        map = &panel.AddComponent<MapCanvasController>();
      });
    }
    Step();
  }

  // A marked animal of `kind` at `at`, placed in the world (not a mission target).
  MapMarker& Animal(Animaltype kind, Vector3 at) {
    MapMarker* marker = nullptr;
    engine().Build([&] {
      GameObject& o = engine().CreateGameObject("Animal" + std::to_string(++animals));
      o.transform().SetPosition(at);
      o.AddComponent<AiAnimalControler>().animaltype = kind;
      marker = &o.AddComponent<MapMarker>();
      marker->markerSprite = "Marker_pic";
    });
    return *marker;
  }

  // Distance of the marker from the map's centre along the map's x and y (y up).
  static float MapDistance(const MapMarker& m) { return m.localPos().Length(); }

  MapCanvasController* map = nullptr;
  int animals = 0;
};

TEST_F(MinimapTest, MarkersArePlacedByGroundDistanceAndHiddenBeyondTheRadar) {
  OpenWithMap();
  EXPECT_FLOAT_EQ(map->innerMapRadius, kRadius);
  MapMarker& near = Animal(Animaltype::Zebra, {6, 0, 0});
  MapMarker& high = Animal(Animaltype::Zebra, {0, 40, 6});  // a height difference alone
  MapMarker& far = Animal(Animaltype::Zebra, {0, 0, 11});
  Step(2);
  ASSERT_TRUE(near.isVisible());
  const float reach = kRadius - near.markerSize / 2;
  EXPECT_NEAR(near.localPos().x, 0.6f * reach, 1e-4);
  EXPECT_NEAR(near.localPos().y, 0, 1e-4);
  ASSERT_TRUE(high.isVisible());
  EXPECT_NEAR(high.localPos().y, 0.6f * reach, 1e-4);  // north is up
  EXPECT_FALSE(far.isVisible());

  // On the canvas: east to the right of the centre, north above it.
  const Rect centre = map->MarkerGroup()->MarkerGroupRect()->CanvasRect();
  const Rect east = near.MarkerImage()->gameObject().CanvasRect();
  const Rect north = high.MarkerImage()->gameObject().CanvasRect();
  EXPECT_NEAR(east.x + east.width / 2, centre.x + centre.width / 2 + 0.6f * reach, 1e-3);
  EXPECT_NEAR(north.y + north.height / 2, centre.y + centre.height / 2 - 0.6f * reach, 1e-3);

  // The marker follows the animal, and hides once it leaves the radar.
  near.gameObject().transform().SetPosition({-3, 0, 0});
  Step();
  EXPECT_NEAR(near.localPos().x, -0.3f * reach, 1e-4);
  near.gameObject().transform().SetPosition({10.5f, 0, 0});
  Step();
  EXPECT_FALSE(near.isVisible());
}

TEST_F(MinimapTest, BetweenRadarAndMaximumMarkersSitOnTheRimAndFade) {
  OpenWithMap();
  map->hideOutOfRadius = false;
  map->maxRadarDistance = 20;
  const struct {
    float distance;
    bool shown;
    float opacity;
  } cases[] = {{15, true, 0.5f}, {19, true, 0.3f}, {20, true, 0.3f}, {21, false, 0}, {10, true, 1}};
  for (const auto& c : cases) {
    MapMarker& m = Animal(Animaltype::Zebra, {0, 0, -c.distance});
    Step(2);
    ASSERT_EQ(m.isVisible(), c.shown) << c.distance;
    if (!c.shown) continue;
    EXPECT_NEAR(m.MarkerImage()->color.a, c.opacity, 1e-5) << c.distance;
    EXPECT_NEAR(MapDistance(m), kRadius - m.markerSize / 2, 1e-4) << c.distance;  // the rim
    EXPECT_LT(m.localPos().y, 0) << c.distance;  // south is down
  }
  // Without fading a rim marker is fully opaque; the scale stretches both distances.
  map->useOpacity = false;
  MapMarker& plain = Animal(Animaltype::Zebra, {15, 0, 0});
  Step(2);
  EXPECT_EQ(plain.MarkerImage()->color.a, 1);
  map->scale = 2;  // R 20: 15 is inside, at 0.75 of the way to the rim
  Step();
  EXPECT_NEAR(MapDistance(plain), 0.75f * (kRadius - plain.markerSize / 2), 1e-4);
}

TEST_F(MinimapTest, InAMissionOnlyTheHuntedKindsGetAPicture) {
  // The active mission hunts [Zebra, Gazelle]; in survival every marked animal shows.
  for (bool survival : {false, true}) {
    SCOPED_TRACE(survival ? "survival" : "mission");
    Restart();
    catalogue = MissionCatalogue({{Animaltype::Zebra, Animaltype::Gazelle}});
    if (survival) {
      std::swap(catalogue.maps[0].missionGroups[0].modeType, catalogue.maps[0].missionGroups[1].modeType);
    }
    animals = 0;
    OpenWithMap();
    MapMarker& zebra = Animal(Animaltype::Zebra, {1, 0, 1});
    MapMarker& gazelle = Animal(Animaltype::Gazelle, {2, 0, 1});
    MapMarker& lion = Animal(Animaltype::Loin, {1, 0, 2});
    Step(2);
    for (MapMarker* m : {&zebra, &gazelle}) {
      EXPECT_EQ(m->MarkerImage()->picture, "Marker_pic");
      EXPECT_TRUE(m->MarkerImage()->enabled());
    }
    EXPECT_EQ(lion.MarkerImage()->picture, survival ? "Marker_pic" : "");
    EXPECT_EQ(lion.MarkerImage()->enabled(), survival);
    if (!survival) {
      // The walk logs each entry it passes, then the one that matched.
      EXPECT_TRUE(engine().log().Contains("iss its OPen??  0Animal1"));
      EXPECT_TRUE(engine().log().Contains("iss its OPenin else ?? 0Animal2"));
      EXPECT_TRUE(engine().log().Contains("iss its OPen??  1Animal2"));
      EXPECT_TRUE(engine().log().Contains("iss its OPenin else ?? 1Animal3"));
    }
  }
}

TEST_F(MinimapTest, TheArrowOrTheMapTurnsWithThePlayer) {
  OpenWithMap();
  MapMarker& m = Animal(Animaltype::Zebra, {3, 0, 0});
  gamePlay->player->transform().SetHeading(90);
  Step(2);
  GameObject& arrow = map->mapArrow->gameObject();
  EXPECT_NEAR(arrow.rectRotation, -90, 1e-3);
  EXPECT_EQ(map->gameObject().rectRotation, 0);
  // The arrow, drawn pointing up, now points east on the screen.
  const auto corners = arrow.CanvasCorners();
  EXPECT_NEAR(corners[0].x, 32, 1e-3);  // its top-left corner went to the right side
  EXPECT_NEAR(corners[0].y, 18, 1e-3);

  map->rotateMap = true;
  Step();
  EXPECT_NEAR(map->gameObject().rectRotation, 90, 1e-3);
  EXPECT_EQ(arrow.rectRotation, 0);
  // The markers stay upright on the screen however the map is turned, one that comes into
  // range from the frame it shows.
  EXPECT_NEAR(m.MarkerImage()->gameObject().rectRotation, -90, 1e-3);
  MapMarker& later = Animal(Animaltype::Zebra, {0, 0, 40});
  Step(2);
  ASSERT_FALSE(later.isVisible());
  later.gameObject().transform().SetPosition({0, 0, 4});
  Step();
  ASSERT_TRUE(later.isVisible());
  EXPECT_NEAR(later.MarkerImage()->gameObject().rectRotation, -90, 1e-3);
}

TEST_F(MinimapTest, AMarkerLeavesTheMapWithItsAnimalOrWhenDisabled) {
  OpenWithMap();
  MapMarker& a = Animal(Animaltype::Zebra, {1, 0, 0});
  MapMarker& b = Animal(Animaltype::Zebra, {2, 0, 0});
  Step(2);
  ASSERT_TRUE(a.isVisible());
  EXPECT_EQ(a.MarkerImage()->gameObject().name(), "Marker");
  EXPECT_EQ(a.MarkerImage()->gameObject().parent(), map->MarkerGroup()->MarkerGroupRect());

  a.DisableOnMap();
  Step();
  EXPECT_FALSE(a.isVisible());

  Ref<GameObject> image = &b.MarkerImage()->gameObject();
  engine().Destroy(&b.gameObject());
  Step();
  EXPECT_FALSE(image);
}

TEST_F(MinimapTest, WithoutExactlyOneControllerMarkedAnimalsRemoveThemselves) {
  for (int controllers : {0, 2}) {
    SCOPED_TRACE(controllers);
    Restart();
    animals = 0;
    OpenWithMap(controllers > 0);
    if (controllers == 2) {
      engine().Build([&] {
        engine().CreateGameObject("miniMap2").AddComponent<MapCanvasController>();
      });
    }
    EXPECT_EQ(MapCanvasController::Instance(), nullptr);
    Ref<GameObject> animal = &Animal(Animaltype::Zebra, {1, 0, 0}).gameObject();
    Step(2);
    EXPECT_FALSE(animal);
  }
  // The spare controller had no children to find.
  EXPECT_TRUE(engine().log().Contains("InnerMap component is missing from children"));
  EXPECT_TRUE(engine().log().Contains("MapArrow component is missing from children"));
  EXPECT_TRUE(engine().log().Contains("MerkerGroup component is missing. It must be a child of InnerMap"));
}

TEST_F(MinimapTest, AMarkerWithoutAPictureSaysSo) {
  OpenWithMap();
  MapMarker& m = Animal(Animaltype::Zebra, {1, 0, 0});
  m.markerSprite.clear();
  Step(2);
  EXPECT_TRUE(engine().log().Contains(" Please, specify the marker sprite."));
  EXPECT_TRUE(m.isVisible());
}

TEST(InnerMapRadius, IsTheNearerEdgeFromThePivot) {
  const struct {
    Rect rect;
    Vector2 pivot;
    float radius;
  } cases[] = {
      {{0, 0, 40, 30}, {0.5f, 0.5f}, 15},
      {{0, 0, 40, 40}, {0.5f, 0.5f}, 20},
      {{0, 0, 40, 40}, {0.25f, 0.5f}, 10},  // a quarter of the width left of the pivot
      {{0, 0, 40, 40}, {0.5f, 0.75f}, 10},  // a quarter of the height below it
  };
  Engine engine(EngineSettings{});
  for (const auto& c : cases) {
    GameObject& o = engine.CreateGameObject("InnerMap");
    o.rect = c.rect;
    o.pivot = c.pivot;
    EXPECT_FLOAT_EQ(o.AddComponent<InnerMap>().getMapRadius(), c.radius);
  }
}

}  // namespace
}  // namespace mf

/*
 * Checks how a Transform turns local position, rotation and scale into world values and back.
 * Several tests use the same kind of parent, turned by 90 and scaled by 2, so that a step left out
 * or done in the wrong order changes the numbers. The rest cover the placement of instantiated
 * templates and rotations built from NaN, infinite or huge input. Headings are in degrees, with 0
 * along +z and 90 along +x.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}
// Compares by angle, since a quaternion and its negation differ in their components but are the
// same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Angle(a, b), 0.05f); }

class TransformTest : public testing::EngineTest {
 protected:
  // A parent at (10, 0, 0), turned to a heading of 90 and scaled by 2, with a child under it.
  GameObject& Parent() {
    GameObject& p = engine().CreateGameObject("parent");
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    p.transform().SetLocalScale({2, 2, 2});
    return p;
  }
};

TEST_F(TransformTest, AChildComposesItsParentsPositionRotationAndScale) {
  GameObject& parent = Parent();
  GameObject& child = engine().CreateGameObject("child", &parent);
  // Scaled by 2 this is (0, 2, 6), turned by 90 it is (6, 2, 0), and the parent's position makes
  // it (16, 2, 0).
  child.transform().SetLocalPosition({0, 1, 3});  // 3 ahead of the parent, in its units
  child.transform().SetLocalRotation(Quaternion::AngleAxis(45, Vector3::Up()));
  child.transform().SetLocalScale({1, 3, 1});
  const Transform& t = child.transform();

  // The parent faces +x, so "ahead" is +x, and its scale doubles the distance.
  ExpectNear(t.position(), {16, 2, 0});
  EXPECT_NEAR(t.heading(), 135, 0.01f);
  ExpectNear(t.forward(), Vector3{1, 0, -1}.Normalized());
  ExpectNear(t.lossyScale(), {2, 6, 2});
  // One local unit ahead is two world units, because the parent's scale of 2 multiplies the
  // child's own z scale of 1.
  ExpectNear(t.TransformPoint({0, 0, 1}), t.position() + t.forward() * 2);
  ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3});

  // Moving the parent carries the child.
  parent.transform().SetPosition({0, 0, 0});
  ExpectNear(t.position(), {6, 2, 0});
}

TEST_F(TransformTest, WorldSettersWorkThroughTheParent) {
  GameObject& parent = Parent();
  GameObject& child = engine().CreateGameObject("child", &parent);
  child.transform().SetPosition({10, 0, -4});
  ExpectNear(child.transform().position(), {10, 0, -4});
  // The world offset from the parent is (0, 0, -4); four units to its right become 2 once divided
  // by the scale.
  ExpectNear(child.transform().localPosition(), {2, 0, 0});  // parent's right is -z, scaled by 2

  child.transform().SetHeading(30);
  EXPECT_NEAR(child.transform().heading(), 30, 0.01f);
  // 30 - 90 is -60, which Yaw reports as 300.
  EXPECT_NEAR(child.transform().localRotation().Yaw(), 300, 0.01f);

  const Quaternion tilt = Quaternion::Euler(20, 70, 0);
  child.transform().SetRotation(tilt);
  ExpectSameRotation(child.transform().rotation(), tilt);

  child.transform().LookAt({10, 0, 6});  // straight ahead along +z
  EXPECT_NEAR(child.transform().heading(), 0, 0.01f);
  ExpectNear(child.transform().forward(), Vector3::Forward());
  // The view direction is now parallel to the world's up axis, where a heading cannot describe it,
  // so forward is checked instead.
  child.transform().LookAt({10, 10, -4});  // straight up
  ExpectNear(child.transform().forward(), Vector3::Up());
}

TEST_F(TransformTest, SetParentKeepsTheWorldOrTheLocalPlacement) {
  struct Case {
    bool worldPositionStays;
    Vector3 world;
    float heading;
    Vector3 lossyScale;
  };
  // In the second case the local (1, 2, 3) doubles to (2, 4, 6), turns by 90 to (6, 4, -2) and
  // lands at (16, 4, -2); the heading is 10 + 90.
  const Case cases[] = {
      // The world placement stays; the local one changes to match.
      {true, {1, 2, 3}, 10, {1, 1, 1}},
      // The local placement stays and is read in the parent's turned, scaled space.
      {false, {16, 4, -2}, 100, {2, 2, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.worldPositionStays ? "world placement stays" : "local placement stays");
    GameObject& parent = Parent();
    GameObject& mover = engine().CreateGameObject("mover");
    mover.transform().SetLocalPosition({1, 2, 3});
    mover.transform().SetHeading(10);
    mover.SetParent(&parent, k.worldPositionStays);
    ExpectNear(mover.transform().position(), k.world);
    EXPECT_NEAR(mover.transform().heading(), k.heading, 0.01f);
    ExpectNear(mover.transform().lossyScale(), k.lossyScale);

    // And back to the root: with the world kept, the root's local values are the world ones.
    const Vector3 world = mover.transform().position();
    mover.SetParent(nullptr, true);
    ExpectNear(mover.transform().localPosition(), world);
    EXPECT_NEAR(mover.transform().localRotation().Yaw(), k.heading, 0.01f);
  }
}

TEST_F(TransformTest, InstantiateKeepsTheRequestedPlacementOverTheBuilders) {
  engine().templates().Register("deer", [](GameObject& root) {
    root.transform().SetPosition({99, 99, 99});
    root.transform().SetHeading(180);
    // Placed relative to the root, so it has to end up one above wherever the root is finally put.
    root.engine().CreateGameObject("Body", &root).transform().SetLocalPosition({0, 1, 0});
  });
  GameObject& herd = engine().CreateGameObject("herd");
  // Lies off the origin, so a requested (5, 0, 7) read as local would show: the deer would land at
  // (105, 0, 7).
  herd.transform().SetPosition({100, 0, 0});

  struct Case {
    const char* what;
    GameObject* parent;
  };
  const Case cases[] = {{"at the root", nullptr}, {"under a parent", &herd}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GameObject* deer = engine().Instantiate("deer", Vector3{5, 0, 7}, Quaternion::AngleAxis(90, Vector3::Up()), k.parent);
    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->parent(), k.parent);
    ExpectNear(deer->transform().position(), {5, 0, 7});
    EXPECT_NEAR(deer->transform().heading(), 90, 0.01f);
    ExpectNear(deer->FindChild("Body")->transform().position(), {5, 1, 7});
  }
  // The Euler overload reads degrees.
  GameObject* turned = engine().Instantiate("deer", Vector3{1, 0, 1}, Vector3{0, 270, 0});
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(turned->transform().heading(), 270, 0.01f);
  EXPECT_EQ(engine().Instantiate("nothing", Vector3{}, Quaternion::Identity()), nullptr);
}

TEST_F(TransformTest, ARotationThatIsNotANumberLeavesTheOldOneInPlace) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(Transform&)> turn;
  };
  const Case cases[] = {
      {"SetLocalRotation(NaN)", [&](Transform& t) { t.SetLocalRotation({nan, 0, 0, 1}); }},
      {"SetLocalRotation(inf)", [&](Transform& t) { t.SetLocalRotation({0, inf, 0, 1}); }},
      {"SetRotation(NaN)", [&](Transform& t) { t.SetRotation({0, 0, 0, nan}); }},
      {"SetHeading(NaN)", [&](Transform& t) { t.SetHeading(nan); }},
      {"LookAt a NaN point", [&](Transform& t) { t.LookAt({nan, 0, 3}); }},
      {"LookAt an infinite point", [&](Transform& t) { t.LookAt({inf, 0, 3}); }},
  };
  // One parent serves all the cases. A root and a child are both tried because a world rotation
  // reaches the child's local one through the parent.
  GameObject& parent = Parent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (GameObject* o : {&engine().CreateGameObject("root"), &engine().CreateGameObject("child", &parent)}) {
      o->transform().SetHeading(30);
      // Compared exactly, not within a tolerance: the refused call must not even renormalize the
      // old value. The heading of 30 tells it from a reset to identity.
      const Quaternion before = o->transform().localRotation();
      c.turn(o->transform());
      EXPECT_EQ(o->transform().localRotation(), before);
    }
  }
  // A quaternion near the float limit is still turned into a unit one.
  GameObject& big = engine().CreateGameObject("big");
  // 3e38 fits a float but its square does not, so a plain squared length would be infinite. Equal
  // y and w make a half angle of 45, hence the heading of 90.
  big.transform().SetLocalRotation({0, 3e38f, 0, 3e38f});
  EXPECT_NEAR(big.transform().heading(), 90, 0.01f);
}

}  // namespace
}  // namespace mf

/*
 * Checks the vector, quaternion and colour types against values worked out by hand. Tables of
 * inputs and results cover the ordinary cases and the edges: zero vectors, a zero axis, fractions
 * outside 0 to 1, and a pitch of straight up or down. Rounded results are compared within a
 * tolerance, exact ones with equality, and rotations by the angle between them. The expected
 * vectors also fix the conventions: a positive quarter turn about up takes forward to right, and a
 * product applies its right factor first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/math_types.h"

namespace mf {
namespace {

// An absolute tolerance, fit for values near one; checks on larger or less exact values pass a
// wider one.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Two quaternions for the same rotation may differ in sign.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Angle(a, b), 0.05f); }

TEST(MathTypesTest, Vector3Measures) {
  struct Case {
    Vector3 a, b;
    float length, distance, distanceXZ, dot;
    Vector3 cross;
  };
  // In the fourth row the difference is (-3, 107, -4). The full distance is the root of 9 + 11449
  // + 16, but over the ground only 9 + 16 counts, which gives 5.
  const Case cases[] = {
      {{3, 4, 0}, {0, 0, 0}, 5, 5, 3, 0, {0, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}, 1, std::sqrt(2.0f), 1, 0, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, 1, std::sqrt(2.0f), std::sqrt(2.0f), 0, {0, 1, 0}},
      // Height is ignored over the ground.
      {{1, 100, 1}, {4, -7, 5}, std::sqrt(10002.0f), std::sqrt(9 + 11449 + 16.0f), 5, -691, {507, -1, -407}},
      {{-2, 3, 6}, {-2, 3, 6}, 7, 0, 0, 49, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a.x << "," << k.a.y << "," << k.a.z);
    EXPECT_NEAR(k.a.Length(), k.length, kEps);
    // Squares here reach 10002, where neighbouring floats lie about 0.001 apart, so the usual
    // tolerance would be too tight.
    EXPECT_NEAR(k.a.SqrLength(), k.length * k.length, 1e-2f);
    EXPECT_NEAR(Distance(k.a, k.b), k.distance, kEps);
    EXPECT_NEAR(DistanceXZ(k.a, k.b), k.distanceXZ, kEps);
    EXPECT_NEAR(Dot(k.a, k.b), k.dot, kEps);
    ExpectNear(Cross(k.a, k.b), k.cross);
  }
}

TEST(MathTypesTest, NormalizedKeepsDirectionAndAZeroVectorStaysZero) {
  ExpectNear(Vector3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f});
  // A zero vector has no direction, and dividing by its length would give NaN; it comes back
  // unchanged.
  EXPECT_EQ(Vector3{}.Normalized(), Vector3{});
  EXPECT_NEAR((Vector2{3, 4}.Normalized().x), 0.6f, kEps);
  EXPECT_EQ(Vector2{}.Normalized(), Vector2{});
  // Far below float's square root of the smallest normal: must not become NaN.
  const Vector3 tiny = Vector3{1e-30f, 0, 0}.Normalized();
  EXPECT_FALSE(std::isnan(tiny.x));
}

TEST(MathTypesTest, Arithmetic) {
  Vector3 v{1, 2, 3};
  EXPECT_EQ(2.0f * v, (Vector3{2, 4, 6}));
  EXPECT_EQ(v * 2.0f, (Vector3{2, 4, 6}));
  EXPECT_EQ(v / 2.0f, (Vector3{0.5f, 1, 1.5f}));
  EXPECT_EQ(-v, (Vector3{-1, -2, -3}));
  EXPECT_EQ(v - Vector3::One(), (Vector3{0, 1, 2}));
  v += {1, 1, 1};
  EXPECT_EQ(v, (Vector3{2, 3, 4}));
  v -= {2, 0, 0};
  EXPECT_EQ(v, (Vector3{0, 3, 4}));
  v *= 0.5f;
  EXPECT_EQ(v, (Vector3{0, 1.5f, 2}));

  Vector2 w{1, 2};
  // Step by step: (1, 2) becomes (2, 3), then (2, 1), then (6, 3).
  w += {1, 1};
  w -= {0, 2};
  w *= 3;
  EXPECT_EQ(w, (Vector2{6, 3}));
  EXPECT_EQ(-w + 2.0f * w, w);
  EXPECT_EQ(w / 3.0f, (Vector2{2, 1}));
}

TEST(MathTypesTest, LerpClampsAndMoveTowardsNeverOvershoots) {
  struct Case {
    float t;
    Vector3 lerp;
  };
  // Fractions below 0 count as 0 and those above 1 as 1, so -1 gives the start and 2 gives the
  // end.
  const Case lerps[] = {{0, {0, 0, 0}}, {0.25f, {1, 0, -2}}, {1, {4, 0, -8}}, {-1, {0, 0, 0}}, {2, {4, 0, -8}}};
  for (const Case& k : lerps) {
    SCOPED_TRACE(k.t);
    ExpectNear(Lerp(Vector3{}, Vector3{4, 0, -8}, k.t), k.lerp);
  }
  EXPECT_NEAR((Lerp(Vector2{}, Vector2{2, 4}, 0.5f).y), 2, kEps);

  struct Move {
    float maxDelta;
    Vector3 expected;
  };
  // The target is 5 away, so a step of 50 stops there. A negative step moves away from it: -1 ends
  // at z = -1.
  const Move moves[] = {
      {1, {0, 0, 1}}, {5, {0, 0, 5}}, {50, {0, 0, 5}}, {0, {0, 0, 0}}, {-1, {0, 0, -1}}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.maxDelta);
    ExpectNear(MoveTowards(Vector3{}, Vector3{0, 0, 5}, m.maxDelta), m.expected);
  }
  // Start and target coincide, so there is no direction to divide out, and the point must stay
  // where it is.
  EXPECT_EQ(MoveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 1}, 3), (Vector3{1, 1, 1}));
  EXPECT_EQ(MoveTowards(2.0f, 3.0f, 5.0f), 3.0f);
  EXPECT_EQ(MoveTowards(2.0f, -3.0f, 1.0f), 1.0f);
}

TEST(MathTypesTest, QuaternionRotatesVectors) {
  struct Case {
    const char* what;
    Quaternion q;
    Vector3 in, out;
  };
  // The half turn uses an axis of length 5 and still gives a plain rotation, so callers need not
  // normalize the axis. A zero axis gives no turn at all.
  const Case cases[] = {
      {"identity", Quaternion::Identity(), {1, 2, 3}, {1, 2, 3}},
      {"quarter turn about up: forward to right", Quaternion::AngleAxis(90, Vector3::Up()),
       Vector3::Forward(), Vector3::Right()},
      {"quarter turn about up: right to back", Quaternion::AngleAxis(90, Vector3::Up()),
       Vector3::Right(), {0, 0, -1}},
      {"half turn about up", Quaternion::AngleAxis(180, {0, 5, 0}), {1, 0, 1}, {-1, 0, -1}},
      {"pitch down about right", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(),
       {0, -1, 0}},
      {"roll about forward", Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Right(), {0, 1, 0}},
      {"zero axis is no turn", Quaternion::AngleAxis(90, Vector3{}), {1, 2, 3}, {1, 2, 3}},
      {"euler yaw", Quaternion::Euler(0, -90, 0), Vector3::Forward(), {-1, 0, 0}},
      // z first, then x, then y: the roll lifts right to up, the pitch tips up to forward,
      // the yaw turns forward to right.
      {"euler order", Quaternion::Euler(90, 90, 90), Vector3::Right(), {1, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ExpectNear(k.q * k.in, k.out);
  }
}

TEST(MathTypesTest, QuaternionProductAppliesTheRightOneFirst) {
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
  const Vector3 v = Vector3::Forward();
  ExpectNear((yaw * pitch) * v, yaw * (pitch * v));
  ExpectNear((pitch * yaw) * v, pitch * (yaw * v));
  // The pitch tips forward to down, which a yaw about up leaves alone. In the other order the yaw
  // gives right, which a pitch about right leaves alone.
  ExpectNear((yaw * pitch) * v, {0, -1, 0});
  ExpectNear((pitch * yaw) * v, {1, 0, 0});
  ExpectSameRotation(yaw * yaw.Inverse(), Quaternion::Identity());
  // Writes the Euler order out as a product: the roll about forward stands rightmost and so acts
  // first, the yaw last.
  ExpectSameRotation(Quaternion::Euler(10, 20, 30),
                     Quaternion::AngleAxis(20, Vector3::Up()) * Quaternion::AngleAxis(10, Vector3::Right()) *
                         Quaternion::AngleAxis(30, Vector3::Forward()));
}

TEST(MathTypesTest, EulerAnglesRoundTripAndYawIsTheHeading) {
  struct Case {
    Vector3 euler;     // given
    Vector3 expected;  // as EulerAngles reads it back, in [0, 360)
    float yaw;
  };
  // Angles are read back wrapped into one turn: -20 becomes 340 and 450 becomes 90.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 0},
      {{0, 90, 0}, {0, 90, 0}, 90},
      {{0, -90, 0}, {0, 270, 0}, 270},
      {{0, 450, 0}, {0, 90, 0}, 90},
      {{30, 45, 0}, {30, 45, 0}, 45},
      {{-20, 200, 10}, {340, 200, 10}, 200},
      {{10, 20, 30}, {10, 20, 30}, 20},
      // Straight down: the heading comes from where the right side points.
      {{90, 60, 0}, {90, 60, 0}, 60},
      {{-90, 135, 0}, {270, 135, 0}, 135},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.euler.x << "," << k.euler.y << "," << k.euler.z);
    const Quaternion q = Quaternion::Euler(k.euler);
    ExpectNear(q.EulerAngles(), k.expected, 0.05f);
    // Compares the rotations as well, since different sets of angles can describe the same one,
    // above all at a pitch of 90, where yaw and roll turn about the same line.
    ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
    EXPECT_NEAR(q.Yaw(), k.yaw, 0.05f);
  }
}

TEST(MathTypesTest, NormalizedQuaternionAndColour) {
  // Scaled to unit length this is about (0, 0.707, 0, 0.707), the sine and cosine of 45 degrees,
  // half of the quarter turn.
  ExpectSameRotation(Quaternion{0, 2, 0, 2}.Normalized(), Quaternion::AngleAxis(90, Vector3::Up()));
  // All zeros is no rotation and cannot be scaled to unit length, so identity stands in for it.
  EXPECT_EQ((Quaternion{0, 0, 0, 0}.Normalized()), Quaternion::Identity());
  EXPECT_EQ((Color{}), (Color{1, 1, 1, 1}));
  const Color faded{1, 0, 0, 0.5f};
  EXPECT_EQ(faded.a, 0.5f);
  EXPECT_NE(faded, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace mf

#pragma once

#include <cmath>

// Small value types shared by transforms, UI rectangles and colours.
//
// World axes: +x right (east), +y up, +z forward (north); the x/z plane is the ground.
// Angles are in degrees throughout.
namespace mf {

struct Vector2 {
  float x = 0, y = 0;

  Vector2& operator+=(Vector2 o) { return x += o.x, y += o.y, *this; }
  Vector2& operator-=(Vector2 o) { return x -= o.x, y -= o.y, *this; }
  Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
  friend Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
  friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return a *= s; }
  friend Vector2 operator*(float s, Vector2 a) { return a *= s; }
  friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  friend bool operator==(Vector2, Vector2) = default;

  float SqrLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SqrLength()); }
  // The unit vector in the same direction; a zero vector stays zero.
  Vector2 Normalized() const {
    const float n = Length();
    return n > 0 ? Vector2{x / n, y / n} : Vector2{};
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }

  Vector3& operator+=(Vector3 o) { return x += o.x, y += o.y, z += o.z, *this; }
  Vector3& operator-=(Vector3 o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
  Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
  friend Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return a *= s; }
  friend Vector3 operator*(float s, Vector3 a) { return a *= s; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend bool operator==(Vector3, Vector3) = default;

  float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  // The unit vector in the same direction; a zero vector stays zero.
  Vector3 Normalized() const {
    const float n = Length();
    return n > 0 ? Vector3{x / n, y / n, z / n} : Vector3{};
  }
};

inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
// Distance over the ground, ignoring height.
inline float DistanceXZ(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
// a + (b - a) * t, with t clamped to [0, 1].
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
float Lerp(float a, float b, float t);
// `current` moved towards `target` by at most `maxDelta`, never past it; a negative
// `maxDelta` moves away.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);

// A rotation. Composition reads right to left: (a * b) * v rotates v by b, then by a.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // A turn of `degrees` about `axis` (any length; a zero axis gives the identity).
  // AngleAxis(90, Up()) turns +z to +x: a heading of 90.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Turns of `degrees.z` about z, then `degrees.x` about x, then `degrees.y` about y.
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

  // The Euler angles that Euler() turns back into this rotation, each in [0, 360).
  Vector3 EulerAngles() const;
  // The heading about +y in [0, 360): 0 faces +z, 90 faces +x. A rotation pointing
  // straight up or down takes its heading from where its right side points.
  float Yaw() const;
  // The rotation that undoes this one (for a unit quaternion).
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Scaled back to unit length; a zero quaternion becomes the identity.
  Quaternion Normalized() const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  friend bool operator==(Quaternion, Quaternion) = default;
};

// The angle between two rotations in degrees, [0, 180].
float Angle(Quaternion a, Quaternion b);

// A UI rectangle in the reference canvas of 120 x 40 cells (x to the right, y downwards).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(Rect, Rect) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

}  // namespace mf

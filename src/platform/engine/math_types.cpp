#include "platform/engine/math_types.h"

#include <algorithm>
#include <numbers>

namespace mf {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Into [0, 360), with a value a hair under 360 shown as 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}

}  // namespace

float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 to = target - current;
  const float d = to.Length();
  if (d <= maxDelta || d == 0) return target;
  return current + to / d * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  if (n == Vector3{}) return Identity();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
         AngleAxis(degrees.z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  const float sinX = std::clamp(2 * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Pointing straight up or down: y and z turn about the same axis; put it all in y.
    ex = sinX > 0 ? 90.0f : -90.0f;
    ey = 2 * std::atan2(q.y, q.w) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y)) * kRadToDeg;
    ez = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z)) * kRadToDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quaternion::Yaw() const {
  const Vector3 f = *this * Vector3::Forward();
  if (f.x * f.x + f.z * f.z > 1e-8f) return Wrap360(std::atan2(f.x, f.z) * kRadToDeg);
  const Vector3 r = *this * Vector3::Right();
  return Wrap360(std::atan2(-r.z, r.x) * kRadToDeg);
}

Quaternion Quaternion::Normalized() const {
  // In double: components near the float limit would overflow the sum of squares.
  const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (!(n > 0)) return Identity();
  return {float(x / n), float(y / n), float(z / n), float(w / n)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part.
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0f * Cross(u, v);
  return v + q.w * t + Cross(u, t);
}

float Angle(Quaternion a, Quaternion b) {
  // atan2 of the difference keeps small angles exact, where acos of a dot product would not.
  const Quaternion d = a.Normalized().Inverse() * b.Normalized();
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2 * std::atan2(s, std::fabs(d.w)) * kRadToDeg;
}

}  // namespace mf

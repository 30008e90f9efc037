/*
 * Works out world placements by recursion up the parent chain, since only local values are stored.
 * The world setters convert their argument into the parent's space and end in the local setters,
 * which store it and then report the move, so that the spatial index files the object again at its
 * next query.
 */
#include "platform/engine/transform.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"

namespace mf {

namespace {

float SafeDivide(float v, float by) { return by == 0 ? 0 : v / by; }

Vector3 Scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Moved() { owner_.engine().spatial().MarkMoved(owner_); }

void Transform::SetLocalPosition(Vector3 local) {
  localPosition_ = local;
  Moved();
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetLocalRotation(Quaternion local) {
  const Quaternion unit = local.Normalized();
  // Returning before Moved() keeps an ignored rotation from putting the object on the moved list.
  if (!Finite(local) || !Finite(unit)) return;
  localRotation_ = unit;
  Moved();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  if (!Finite(world)) return;
  const Transform* p = parent();
  // The world rotation is parent * local, so the parent's inverse has to multiply from the left;
  // quaternion products do not commute.
  SetLocalRotation(p ? p->rotation().Inverse() * world.Normalized() : world);
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  Moved();
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Scaled(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3::Forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::Right(); }
Vector3 Transform::up() const { return rotation() * Vector3::Up(); }

float Transform::heading() const { return rotation().Yaw(); }

void Transform::SetHeading(float degrees) { SetRotation(Quaternion::AngleAxis(degrees, Vector3::Up())); }

void Transform::LookAt(Vector3 worldTarget) {
  const Vector3 to = worldTarget - position();
  if (!Finite(to)) return;
  const float ground = std::hypot(to.x, to.z);
  if (ground == 0 && to.y == 0) return;
  constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
  // A target straight above or below gives no yaw, so the present heading is kept. A target offset
  // by (1, 0, 1) gives atan2(1, 1), a yaw of 45 degrees.
  const float yaw = ground > 0 ? std::atan2(to.x, to.z) * kRadToDeg : heading();
  const float pitch = -std::atan2(to.y, ground) * kRadToDeg;  // +x pitch tips the nose down
  SetRotation(Quaternion::Euler(pitch, yaw, 0));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale first, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the
  // local point (1, 0, 0) lands at (7, 0, 0) in the parent's space.
  const Vector3 inParent = localPosition_ + localRotation_ * Scaled(localScale_, local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  // The ancestors are undone first, from the root down, then this object's own move, rotation and
  // scale, the reverse of TransformPoint: x = 7 goes back through 7 - 5 = 2 to 2 / 2 = 1.
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
  return {SafeDivide(v.x, localScale_.x), SafeDivide(v.y, localScale_.y), SafeDivide(v.z, localScale_.z)};
}

}  // namespace mf

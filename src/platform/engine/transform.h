#pragma once

#include "platform/engine/math_types.h"

namespace mf {

class GameObject;

// The placement of a game object in the world: a position, rotation and scale relative to
// its parent (local), composed through every ancestor into world values. A child's local
// position is measured in its parent's rotated, scaled space, as a model hierarchy works.
// World values are worked out from the parent chain on each call, so they are always
// current; objects are shallow, and nothing needs refreshing after a parent moves.
// Every change tells the engine's spatial index that the object (and what hangs under it)
// moved.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  // The parent's transform, or nullptr for a root.
  Transform* parent() const;

  // Position relative to the parent (the world for a root).
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 local);
  // Position in the world.
  Vector3 position() const;
  // Places the object at `world`, whatever its parents' placement.
  void SetPosition(Vector3 world);
  // Moves the object by `worldDelta` in world space.
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  // Rotation relative to the parent; stored normalised. A rotation with a component that is
  // not a finite number is ignored (the old rotation stays), as is one given to SetRotation.
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion local);
  // Rotation in the world: every ancestor's rotation, then this one's.
  Quaternion rotation() const;
  void SetRotation(Quaternion world);

  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);
  // The world scale as the product of every ancestor's scale, axis by axis (exact unless a
  // rotated parent is scaled unevenly, which skews and no vector can hold).
  Vector3 lossyScale() const;

  // The world directions of the object's +z, +x and +y axes, of unit length.
  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  // The heading in degrees, [0, 360): the yaw of the world rotation, 0 facing +z and 90
  // facing +x.
  float heading() const;
  // Turns the object to face `degrees` of heading, upright (no pitch or roll).
  void SetHeading(float degrees);
  // Turns the object so its forward points at `worldTarget`, upright; nothing happens when
  // the target is the object's own position or not a finite point (nor when the object's
  // own position is not).
  void LookAt(Vector3 worldTarget);

  // A point given in this object's space, in world space; and back. A zero scale on an
  // axis maps that axis back to 0.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // A direction in this object's space, turned into the world (not scaled).
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

 private:
  void Moved();

  GameObject& owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace mf

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/update_list.h"

namespace mf {

class Engine;
class GameObject;
class Transform;

// Base of every behaviour attached to a game object. The engine calls the lifecycle hooks:
//   Awake      once, when the object is first active after the component was added
//              (for a template or scene, after every field of the tree has been wired);
//   OnEnable   at every activation of the object (and when the component is enabled);
//   Start      once, at the start of the frame after the first activation, before Update;
//   Update     every frame while the object is active and the component enabled;
//   LateUpdate likewise, once every Update of the frame has run (a follow camera or a
//              minimap reads positions here, after everything moved);
//   OnDisable  at every deactivation, and before destruction;
//   OnDestroy  when the object (or the component) is destroyed, if Awake ran;
//   OnApplicationQuit  when the application quits, on components of active objects.
class Component : public Object {
 public:
  Component() = default;
  // Leaves the engine's list of its kind, if it is of a final kind (see FindObjectOfType).
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  GameObject& gameObject() const { return *gameObject_; }
  // The object's transform.
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling runs OnEnable / OnDisable when the object is active. A disabled
  // component gets no Update, but its routines and delayed calls go on.
  void SetEnabled(bool enabled);
  // True while the object is active in the hierarchy and the component enabled.
  bool isActiveAndEnabled() const { return live_; }
  // True while this component, or its object, is being destroyed (see GameObject).
  bool beingDestroyed() const;

  // Shorthands for the same calls on the component's object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Runs `routine` at once up to its first wait; it ends with this component's object
  // (deactivated or destroyed). Ignored, with an error logged, while the object is inactive
  // or the component or its object is being destroyed.
  void StartRoutine(Routine routine);
  // Ends every routine of this component.
  void StopAllRoutines();
  // Calls `call` after `seconds` of scaled game time, unless this component's object is
  // deactivated or destroyed first. Refused like StartRoutine.
  void Invoke(std::function<void()> call, double seconds);
  void CancelInvoke();
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool wantsUpdate_ = false;
  bool wantsLateUpdate_ = false;
  bool destroyQueued_ = false;
  bool dying_ = false;  // being destroyed on its own: its OnDisable/OnDestroy run now
  std::uint32_t pendingInvokes_ = 0;  // its delayed calls not yet run (see routines_)
  // Its places in the engine's Update and LateUpdate lists.
  UpdateSlot updateSlot_, lateUpdateSlot_;
  // A component of a final kind: the engine's list of that kind, and its place there.
  std::vector<Component*>* kindList_ = nullptr;
  std::size_t kindIndex_ = 0;
  // Its live routines, a list through their frames. Kept by the scheduler here, with
  // pendingInvokes_, so that ending what a component runs touches only its own memory.
  Routine::promise_type* routines_ = nullptr;
};

}  // namespace mf

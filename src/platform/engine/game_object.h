#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"
#include "platform/engine/spatial_slot.h"
#include "platform/engine/transform.h"

namespace mf {

class Engine;

// A scene object: a name, an active flag, a transform (UI objects a rectangle), a parent,
// owned children and owned components. Create objects through Engine::CreateGameObject or
// Engine::Instantiate; free them with Engine::Destroy (deferred to the end of the frame).
//
// Teardown. When the end of the frame destroys a tree, every object in it is "being
// destroyed" from before its first OnDisable until it is freed, and while its hooks (and
// anyone else's) run, the tree stays what it was:
//   - an object being destroyed cannot change parent or activity (SetParent, SetActive,
//     DontDestroyOnLoad are refused), and no routine or delayed call starts on it;
//   - a live object cannot be moved into a tree being destroyed (SetParent is refused);
//   - an object made, or a component added, in a tree being destroyed never wakes (no hook
//     runs on it) and is freed with the tree.
// Each refusal logs one error line and leaves everything as it was. The same holds for a
// component being destroyed on its own (Engine::Destroy(Component*)): it is not enabled
// again and starts nothing. So every component that woke gets exactly one OnDestroy, none
// gets a hook after it, and nothing in a freed tree is left on a list of the engine.
class GameObject : public Object {
  // What a frame reads of a moving object, at the front, so that it fits one cache line
  // with its position: its engine, parent and flags, its transform, and its place on the
  // spatial index's moved list. The rest (names, children, components, UI placement)
  // follows.
  Engine& engine_;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool dying_ = false;  // its teardown has begun
  bool dead_ = false;   // torn down, freed before the destroy phase ends
  bool keptAcrossLoads_ = false;
  // On the spatial index's moved list (spatial_ says where): a move of an object already on
  // it reads nothing beyond this line.
  bool movedPending_ = false;
  Transform transform_{*this};
  SpatialSlot spatial_;

 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The object's own flag, and whether it and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs Awake (first time) and OnEnable on every component of the subtree that
  // becomes active; deactivating runs OnDisable and ends their routines. Refused, with an
  // error logged, while the object is being destroyed.
  void SetActive(bool active);

  // True from Engine::Destroy until the end of the frame, when the object is freed.
  bool destroyPending() const { return destroyPending_; }
  // True once its teardown has begun (see above): its hooks are running or have run.
  bool beingDestroyed() const { return dying_; }

  // Placement in the world, composed with the parents' (see Transform).
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // UI placement, in cells of the 120 x 40 reference canvas (x right, y down). `rect` is
  // the object's rectangle with its top-left corner given from the top-left corner of the
  // parent's rectangle (a root's: from the canvas's). The rectangle is turned by
  // `rectRotation` degrees and scaled by `rectScale` about its pivot, the point at
  // `pivot` fractions of its size (0,0 its top-left, 0.5,0.5 its centre); positive
  // degrees turn counter-clockwise as seen on the screen. Children are placed in the
  // parent's turned and scaled frame, so turning or scaling a panel carries its contents.
  // An object with an empty rect places its children as if it were not there.
  Rect rect{};
  Vector2 pivot{};
  float rectRotation = 0;
  Vector2 rectScale{1, 1};
  // The four placed corners in canvas cells: the rectangle's own top-left, top-right,
  // bottom-right and bottom-left, after every parent's placement. Values within 1e-4 of
  // a whole cell are snapped to it, so a quarter turn gives whole cells again.
  std::array<Vector2, 4> CanvasCorners() const;
  // The turn of the placed rectangle on the canvas: its own rectRotation plus every
  // parent's, in degrees. SetCanvasRotation sets rectRotation so that the placed rectangle
  // is turned by `degrees` on the canvas (0: upright, however its parents are turned).
  float CanvasRotation() const;
  void SetCanvasRotation(float degrees);
  // The axis-aligned bounds of CanvasCorners(): what renderers draw and hit tests use.
  // An unturned, unscaled child of an unturned, unscaled parent is simply its rect
  // offset by the parent's placed top-left corner.
  Rect CanvasRect() const;

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves the object under `newParent` (nullptr: a root of the active scene). With
  // `worldPositionStays` the world position, rotation and scale are kept (the local values
  // change to match), else the local ones are (and the world placement follows the new
  // parent). Refused when `newParent` is the object itself or under it, and (with an error
  // logged) when either is being destroyed.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // The direct child so named, or a slash path of names ("Panel/btnPlay"); inactive ones too.
  GameObject* FindChild(std::string_view path) const;

  // Adds a component; on an active object outside a build it wakes at once.
  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object's, else the nearest ancestor's.
  template <class T>
  T* GetComponentInParent() const;
  // This object's, else the first in the subtree, depth first (active objects only, unless
  // `includeInactive`).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  friend class SpatialIndex;

  void AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate, bool wantsLateUpdate,
                       const std::type_info* finalKind);
  void RefreshHierarchy();

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *owned;
  // Only components that override Update join the engine's per-frame list.
  constexpr bool wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  constexpr bool wantsLateUpdate =
      !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  AttachComponent(std::move(owned), wantsUpdate, wantsLateUpdate,
                  std::is_final_v<T> ? &typeid(T) : nullptr);
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace mf

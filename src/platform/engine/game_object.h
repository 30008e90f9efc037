#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"

namespace mf {

class Engine;

// A scene object: a name, an active flag, a transform (UI objects use `rect`), a parent,
// owned children and owned components. Create objects through Engine::CreateGameObject or
// Engine::Instantiate; free them with Engine::Destroy (deferred to the end of the frame).
class GameObject : public Object {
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
  // becomes active; deactivating runs OnDisable and ends their routines.
  void SetActive(bool active);

  // True from Engine::Destroy until the end of the frame, when the object is freed.
  bool destroyPending() const { return destroyPending_; }

  // Transform. Positions are composed by translation only: the world position is the
  // parent's world position plus the local one.
  Vector3 localPosition{}, localRotation{}, localScale{1, 1, 1};
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // UI rectangle in the 120 x 40 reference canvas, relative to the canvas (not the parent).
  Rect rect{};

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves the object under `newParent` (nullptr: a root of the active scene). With
  // `worldPositionStays` the world position is kept, else the local one.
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

  void AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate);
  void RefreshHierarchy();

  Engine& engine_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool keptAcrossLoads_ = false;
  GameObject* parent_ = nullptr;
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
  AttachComponent(std::move(owned), wantsUpdate);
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

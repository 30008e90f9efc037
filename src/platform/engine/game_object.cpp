#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"

namespace mf {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go before children, in reverse order of addition.
  while (!components_.empty()) components_.pop_back();
  children_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // By index: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) engine_.Refresh(*components_[i]);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchy();
}

Vector3 GameObject::position() const {
  return parent_ ? parent_->position() + localPosition : localPosition;
}

void GameObject::SetPosition(Vector3 world) {
  localPosition = parent_ ? world - parent_->position() : world;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make the object its own ancestor
  }
  const Vector3 world = position();
  std::unique_ptr<GameObject> self = engine_.Detach(*this);
  parent_ = newParent;
  if (newParent) {
    keptAcrossLoads_ = false;
    newParent->children_.push_back(std::move(self));
  } else {
    engine_.RootList(keptAcrossLoads_).push_back(std::move(self));
  }
  if (worldPositionStays) SetPosition(world);
  RefreshHierarchy();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate) {
  c->gameObject_ = this;
  c->wantsUpdate_ = wantsUpdate;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_.OnComponentAttached(ref);
}

}  // namespace mf

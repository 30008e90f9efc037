#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"

namespace mf {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() {
  engine_.spatial().Forget(*this);
  // Components go before children, in reverse order of addition.
  while (!components_.empty()) components_.pop_back();
  children_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  if (dying_) {
    engine_.log().Error("\"" + name_ + "\" is being destroyed; SetActive(" + (active ? "true" : "false") +
                        ") is refused");
    return;
  }
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  if (dead_) return;  // torn down already, freed at the end of this destroy pass
  const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Before the hooks: a query made from one of them sees this object as it now is.
  engine_.spatial().MarkMoved(*this);
  engine_.NoteHierarchyChange();
  // By index: hooks may add components while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) engine_.Refresh(*components_[i]);
  if (children_.empty()) return;
  // The children as they are now: a hook may move one away (which refreshes it where it
  // lands) or bring one in (refreshed as it arrives), and neither may make us skip another.
  // None is freed meanwhile: objects are freed only after every hook of a destroy pass.
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (const auto& child : children_) kids.push_back(child.get());
  for (GameObject* child : kids) {
    if (child->parent_ == this) child->RefreshHierarchy();
  }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make the object its own ancestor
  }
  if (dying_) {
    engine_.log().Error("\"" + name_ + "\" is being destroyed; SetParent is refused");
    return;
  }
  if (newParent && newParent->dying_) {
    engine_.log().Error("\"" + name_ + "\" cannot move under \"" + newParent->name_ +
                        "\", which is being destroyed");
    return;
  }
  const Vector3 worldPosition = transform_.position();
  const Quaternion worldRotation = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();
  engine_.NoteHierarchyChange();
  std::unique_ptr<GameObject> self = engine_.Detach(*this);
  parent_ = newParent;
  if (newParent) {
    keptAcrossLoads_ = false;
    newParent->children_.push_back(std::move(self));
  } else {
    engine_.RootList(keptAcrossLoads_).push_back(std::move(self));
  }
  if (worldPositionStays) {
    const Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3::One();
    auto ratio = [](float v, float by) { return by == 0 ? v : v / by; };
    transform_.SetLocalScale({ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                              ratio(worldScale.z, parentScale.z)});
    transform_.SetRotation(worldRotation);
    transform_.SetPosition(worldPosition);
  }
  engine_.spatial().MarkMoved(*this);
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

void GameObject::AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate,
                                 bool wantsLateUpdate, const std::type_info* finalKind) {
  if (finalKind) engine_.JoinKind(*c, *finalKind);
  c->gameObject_ = this;
  c->wantsUpdate_ = wantsUpdate;
  c->wantsLateUpdate_ = wantsLateUpdate;
  Component& ref = *c;
  // Room for a typical object's few parts at once, instead of growing one part at a time.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(c));
  engine_.OnComponentAttached(ref);
}

namespace {

// Placement of a rectangle's own frame (origin at its top-left, cells) in its parent's.
struct RectFrame {
  Vector2 origin;  // where the frame's (0,0) lands
  Vector2 ux, uy;  // where one cell along its x and y go

  Vector2 Map(Vector2 p) const { return origin + p.x * ux + p.y * uy; }
};

RectFrame FrameOf(const GameObject& o) {
  // Counter-clockwise on a y-down screen: +x turns towards -y.
  const float rad = o.rectRotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  const Vector2 ux = Vector2{c, -s} * o.rectScale.x;
  const Vector2 uy = Vector2{s, c} * o.rectScale.y;
  const Vector2 pivot{o.rect.x + o.pivot.x * o.rect.width, o.rect.y + o.pivot.y * o.rect.height};
  const Vector2 fromPivot{-o.pivot.x * o.rect.width, -o.pivot.y * o.rect.height};
  return {pivot + fromPivot.x * ux + fromPivot.y * uy, ux, uy};
}

float Snap(float v) {
  const float r = std::round(v);
  return std::fabs(v - r) < 1e-4f ? r : v;
}

}  // namespace

std::array<Vector2, 4> GameObject::CanvasCorners() const {
  std::array<Vector2, 4> corners{Vector2{0, 0}, Vector2{rect.width, 0}, Vector2{rect.width, rect.height},
                                 Vector2{0, rect.height}};
  for (const GameObject* o = this; o; o = o->parent_) {
    const RectFrame f = FrameOf(*o);
    for (Vector2& p : corners) p = f.Map(p);
  }
  for (Vector2& p : corners) p = {Snap(p.x), Snap(p.y)};
  return corners;
}

float GameObject::CanvasRotation() const {
  float degrees = 0;
  for (const GameObject* o = this; o; o = o->parent_) degrees += o->rectRotation;
  return degrees;
}

void GameObject::SetCanvasRotation(float degrees) {
  rectRotation = degrees - (parent_ ? parent_->CanvasRotation() : 0.0f);
}

Rect GameObject::CanvasRect() const {
  const auto corners = CanvasCorners();
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace mf

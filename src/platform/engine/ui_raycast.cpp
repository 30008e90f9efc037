/*
 * Finds which UI object a point lands on, and what lies over a control's centre. Refresh walks the
 * object trees and lists the catching objects with their canvas rects in walk order. HitAt reads
 * that list backwards, so a later object wins over an earlier one, and ControlAt and CoveredBy
 * climb from its hit through the parents.
 */
#include "platform/engine/ui_raycast.h"

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/tree_walk.h"

namespace mf {
namespace {

bool Catches(const GameObject& o) {
  if (o.rect == Rect{}) return false;
  for (const auto& c : o.components()) {
    // A Button or Slider catches whether or not it is enabled; an Image must be enabled and have
    // its flag set.
    if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get())) return true;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      if (image->raycastTarget && image->enabled()) return true;
    }
  }
  return false;
}

bool IsControl(const GameObject& o) { return o.GetComponent<Button>() || o.GetComponent<Slider>(); }

bool Contains(const Rect& r, Vector2 p) {
  // The far edges are left out: with x 10 and width 20, 10 is inside and 30 is not, so adjoining
  // rects never both claim a point on their shared edge.
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// `holder` is `o` or one of its ancestors.
bool Holds(const GameObject& holder, const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent()) {
    if (at == &holder) return true;
  }
  return false;
}

}  // namespace

UiRaycast& UiRaycast::Of(Engine& engine) { return engine.Service<UiRaycast>(); }

void UiRaycast::Refresh() {
  const std::uint64_t version = engine_.hierarchyVersion();
  const std::int64_t frame = engine_.time().frameCount();
  // Lookups within one frame share a single walk until the hierarchy version changes.
  if (version == version_ && frame == frame_) return;
  version_ = version;
  frame_ = frame;
  catchers_.clear();
  for (GameObject* root : engine_.Roots()) {
    WalkTree(*root, [&](GameObject& o, int) {
      if (!o.activeInHierarchy() || o.destroyPending()) return WalkStep::Over;
      if (Catches(o)) catchers_.push_back({&o, o.CanvasRect()});
      return WalkStep::Into;
    });
  }
}

const std::vector<UiRaycast::Catcher>& UiRaycast::Catchers() {
  Refresh();
  return catchers_;
}

GameObject* UiRaycast::HitAt(Vector2 point) {
  Refresh();
  for (auto it = catchers_.rbegin(); it != catchers_.rend(); ++it) {
    if (Contains(it->rect, point)) return it->object;
  }
  return nullptr;
}

GameObject* UiRaycast::ControlAt(Vector2 point) {
  for (GameObject* at = HitAt(point); at; at = at->parent()) {
    if (IsControl(*at)) return at;
  }
  return nullptr;
}

GameObject* UiRaycast::CoveredBy(const GameObject& control) {
  if (control.rect == Rect{}) return nullptr;
  const Rect r = control.CanvasRect();
  const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  GameObject* hit = HitAt(centre);
  if (!hit) return nullptr;
  for (const GameObject* at = hit; at; at = at->parent()) {
    if (at == &control) return nullptr;  // the control itself, or its own icon
    if (IsControl(*at)) break;           // another control takes the touch
  }
  // Climbs to the largest subtree that holds the hit but not the control. If a panel and the
  // control share a root, a hit on the panel's image returns the panel.
  GameObject* cover = hit;
  while (cover->parent() && !Holds(*cover->parent(), control)) cover = cover->parent();
  return cover;
}

bool IsCovered(const GameObject& control) {
  return UiRaycast::Of(control.engine()).CoveredBy(control) != nullptr;
}

}  // namespace mf

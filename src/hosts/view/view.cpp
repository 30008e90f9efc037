/*
 * Answers questions about a finished snapshot: what a point hits, what a window covers, where
 * focus starts and what a picture id stands for. A higher index in `widgets` means drawn later,
 * and the methods rely on that order. HitAt is the base: ControlAt climbs the parents from its
 * result, Behind compares roots with it, and ShowsKeyHint asks Behind. Nothing is cached, so each
 * call searches again.
 */
#include "hosts/view/view.h"

#include <algorithm>
#include <array>

#include "data/catalogue.h"

namespace mf::view {

namespace {

// Right and bottom edges are outside, so a point on the border of two adjoining widgets hits only
// one.
bool Contains(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// In the catalogue's order: the names pictures use.
constexpr std::array<std::string_view, kAnimalKindCount> kPictureNames = {
    "Buffalo", "Cheetah", "Elephant", "Hippo", "Lion", "Rhino",
    "Zebra", "WhiteLion", "Tiger", "Hyena", "Gazelle", "Giraffe",
};

}  // namespace

std::string_view AnimalKindName(int kind) {
  return kind >= 0 && kind < kAnimalKindCount ? std::string_view(AnimaltypeName(static_cast<Animaltype>(kind)))
                                              : std::string_view{};
}

// The whole last part must match: "Marker_WhiteLion" gives 7, not Lion's 4. Without an underscore
// the entire string is compared.
int AnimalKindOfPicture(std::string_view picture) {
  const std::size_t cut = picture.rfind('_');
  const std::string_view last = cut == std::string_view::npos ? picture : picture.substr(cut + 1);
  for (std::size_t k = 0; k < kPictureNames.size(); ++k) {
    if (kPictureNames[k] == last) return static_cast<int>(k);
  }
  return -1;
}

// Exact ids and prefixes come before the animal test, so "Panel_Lion" would be a Backdrop, not an
// AnimalIcon.
PictureRole RoleOfPicture(std::string_view picture) {
  if (picture.empty()) return PictureRole::None;
  if (picture == "MiniMap_Arrow") return PictureRole::RadarArrow;
  if (picture == "MiniMap_Frame") return PictureRole::RadarFrame;
  if (picture == "Selected" || StartsWith(picture, "Mark_")) return PictureRole::Mark;
  if (picture == "Lock") return PictureRole::Lock;
  if (StartsWith(picture, "Panel_") || StartsWith(picture, "Splash_") || StartsWith(picture, "Background_")) {
    return PictureRole::Backdrop;
  }
  if (AnimalKindOfPicture(picture) >= 0) return PictureRole::AnimalIcon;
  return PictureRole::Art;
}

int View::HitAt(Vector2 point) const {
  for (std::size_t i = widgets.size(); i-- > 0;) {
    const Widget& w = widgets[i];
    if (w.catchesTouches && Contains(w.rect, point)) return static_cast<int>(i);
  }
  return -1;
}

int View::ControlAt(Vector2 point) const {
  for (int i = HitAt(point); i >= 0; i = widgets[static_cast<std::size_t>(i)].parent) {
    const Widget& w = widgets[static_cast<std::size_t>(i)];
    // The nearest control ends the climb even when it is not usable, so the touch never passes to
    // a control further out.
    if (w.kind == WidgetKind::Button || w.kind == WidgetKind::Slider) return w.usable ? i : -1;
  }
  return -1;
}

int View::IndexOf(const GameObject* object) const {
  if (!object) return -1;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    if (widgets[i].object.get() == object) return static_cast<int>(i);
  }
  return -1;
}

const Widget* View::Find(std::string_view name) const {
  for (const Widget& w : widgets) {
    if (w.name == name) return &w;
  }
  return nullptr;
}

bool View::Behind(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= widgets.size()) return false;
  const Widget& w = widgets[static_cast<std::size_t>(index)];
  const int hit = HitAt({w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2});
  // A hit with the same root is part of the widget's own screen, such as an icon on a button, and
  // does not count as cover. No hit (-1) fails the first test.
  return hit > index && widgets[static_cast<std::size_t>(hit)].root != w.root;
}

bool View::ShowsKeyHint(int index, bool keysAreInput) const {
  if (index < 0 || static_cast<std::size_t>(index) >= widgets.size()) return false;
  if (!widgets[static_cast<std::size_t>(index)].keyHint) return true;
  return keysAreInput && !Behind(index);
}

int View::FocusStart(int step) const {
  int top = -1;
  // focusOrder is sorted by place on screen, so the last drawn control must be searched for. With
  // focusOrder {3, 9, 7} and roots 0, 6, 6, the top is 9: a step of 1 gives position 1, a step of
  // -1 gives position 2.
  for (const int index : focusOrder) top = std::max(top, index);
  if (top < 0) return -1;
  const int root = widgets[static_cast<std::size_t>(top)].root;
  int found = -1;
  for (std::size_t i = 0; i < focusOrder.size(); ++i) {
    if (widgets[static_cast<std::size_t>(focusOrder[i])].root != root) continue;
    found = static_cast<int>(i);
    if (step > 0) break;
  }
  return found;
}

int View::FocusPosition(int index) const {
  for (std::size_t i = 0; i < focusOrder.size(); ++i) {
    if (focusOrder[i] == index) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace mf::view

/*
 * Decides which widgets of a snapshot an ad may not cover, and finds a free spot for an ad.
 * MustStayInSight judges one widget by its size, its content and whether a later window covers it,
 * and KeepClearOf gathers the rectangles of those that pass. PlaceAd knows nothing of views: it
 * tests fixed spots against whatever rectangles it is given, so all its arguments must share one
 * unit.
 */
#include "hosts/view/ad_places.h"

#include <algorithm>
#include <array>

namespace mf::view {

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: an ad from y 0
// to 10 may touch a button starting at y 10.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// The half unit absorbs rounding: 119.6 x 39.8 still passes as the whole canvas. Only the size is
// tested, not the position.
bool FullScreen(const Rect& r) { return r.width >= kCanvasWidth - 0.5f && r.height >= kCanvasHeight - 0.5f; }

bool Counts(const Widget& w) {
  if (w.captionOfParent) return false;  // its button counts
  // Widgets under the radar's frame carry inRadar too, so the frame alone stands for all of them.
  if (w.inRadar) return RoleOfPicture(w.picture) == PictureRole::RadarFrame;
  switch (w.kind) {
    case WidgetKind::Button:
    case WidgetKind::Slider:
    case WidgetKind::Bar:
      return true;
    case WidgetKind::Label:
      return !Blank(w.text);
    case WidgetKind::Panel:
      break;
  }
  if (w.color.a <= 0.01f) return false;  // clear: nothing drawn
  switch (RoleOfPicture(w.picture)) {
    case PictureRole::None:
      return false;
    case PictureRole::Backdrop:
      // A full-screen rectangle in the list would leave PlaceAd no free spot.
      return !FullScreen(w.rect);
    default:
      return true;
  }
}

// The frame of a window that has no picture of its own (the pause and result windows): a
// visible panel smaller than the screen beside its window's backdrop, a full-screen widget
// under the same object, drawn before it, that catches touches. (The window's own object
// draws nothing, so the two are told apart as siblings by their objects.)
bool FrameOfWindow(const View& view, std::size_t index) {
  const Widget& w = view.widgets[index];
  if (w.kind != WidgetKind::Panel || w.color.a <= 0.01f || FullScreen(w.rect)) return false;
  const GameObject* object = w.object.get();
  // A root object has no parent, so it can never be such a frame.
  const GameObject* window = object ? object->parent() : nullptr;
  if (!window) return false;
  for (std::size_t i = 0; i < index; ++i) {
    const Widget& b = view.widgets[i];
    const GameObject* o = b.object.get();
    if (o && o->parent() == window && b.catchesTouches && FullScreen(b.rect)) return true;
  }
  return false;
}

}  // namespace

bool MustStayInSight(const View& view, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= view.widgets.size()) return false;
  const Widget& w = view.widgets[static_cast<std::size_t>(index)];
  // Empty rectangles are dropped because Overlap still reports one that lies inside an ad's place.
  return w.rect.width > 0 && w.rect.height > 0 && (Counts(w) || FrameOfWindow(view, static_cast<std::size_t>(index))) &&
         !view.Behind(index);
}

std::vector<Rect> KeepClearOf(const View& view) {
  std::vector<Rect> out;
  for (std::size_t i = 0; i < view.widgets.size(); ++i) {
    if (MustStayInSight(view, static_cast<int>(i))) out.push_back(view.widgets[i].rect);
  }
  return out;
}

std::optional<Rect> PlaceAd(AdFormat format, float width, float height, std::span<const Vector2> sizes,
                            std::span<const Rect> keepClear, float margin) {
  for (const Vector2& size : sizes) {
    const float w = size.x, h = size.y;
    // The margin counts on both sides: with width 120 and margin 2, an ad 117 wide needs 121 and
    // is skipped.
    if (w <= 0 || h <= 0 || w + 2 * margin > width || h + 2 * margin > height) continue;
    const float left = margin, right = width - w - margin, centre = (width - w) / 2;
    const float top = margin, bottom = height - h - margin, middle = (height - h) / 2;
    const std::array<Vector2, 6> banner{{{centre, top}, {centre, bottom}, {left, top}, {right, top}, {left, bottom}, {right, bottom}}};
    const std::array<Vector2, 6> rectangle{{{left, bottom}, {right, bottom}, {left, top}, {right, top}, {left, middle}, {right, middle}}};
    // All six spots are tried before the next size, so a larger ad in a late spot wins over a
    // smaller one in the first.
    for (const Vector2& at : format == AdFormat::Banner ? banner : rectangle) {
      const Rect place{at.x, at.y, w, h};
      if (std::none_of(keepClear.begin(), keepClear.end(), [&](const Rect& r) { return Overlap(place, r); })) {
        return place;
      }
    }
  }
  return std::nullopt;
}

}  // namespace mf::view

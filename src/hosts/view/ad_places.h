#pragma once

// Where the ads the ad services show beside the game go on screen: the banner and the medium
// rectangle are drawn by the front-ends over the game, so every front-end places them by the
// one rule here, and an ad never hides a control or a figure the player needs.
//
// Units are the caller's: the view's own rectangles are canvas units (KeepClearOf); a
// front-end that scales or lays out the canvas its own way passes its rectangles in its own
// units, with the surface's size and the ad's sizes in the same units.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hosts/view/view.h"
#include "platform/engine/math_types.h"

namespace mf::view {

enum class AdFormat : std::uint8_t {
  Banner,     // a strip the width of a phone, at the top of the screen where it can
  Rectangle,  // the medium rectangle, at the bottom left where it can
};

// Whether widget `index` is something an ad must leave in sight: every button, slider and
// bar, every label with text, every picture (an animal, art, a mark, a lock) and the radar,
// and the frame of a window smaller than the screen (its backdrop picture, or for a window
// with none the visible panel beside its full-screen backdrop), as long as it is in front
// (a widget a later screen or window covers at its centre is dimmed behind that window and
// does not count). A screen's full-screen backdrop and plain panels do not count.
bool MustStayInSight(const View& view, int index);

// The rectangles of every widget that must stay in sight, in drawing order, canvas units.
std::vector<Rect> KeepClearOf(const View& view);

// Where an ad of `format` goes on a surface `width` x `height`: the first of its places, for
// the first of `sizes` (largest first), that overlaps none of `keepClear`. Its places, in
// order, each `margin` in from the surface's edges:
//   Banner     top centre, bottom centre, then the corners: top left, top right, bottom left,
//              bottom right;
//   Rectangle  bottom left, bottom right, top left, top right, then the middle of the left
//              side and of the right side.
// Empty when no size fits anywhere: the ad is then not drawn, rather than hide the game.
std::optional<Rect> PlaceAd(AdFormat format, float width, float height, std::span<const Vector2> sizes,
                            std::span<const Rect> keepClear, float margin = 0);

}  // namespace mf::view

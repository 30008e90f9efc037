#pragma once

#include <string>
#include <vector>

#include "hosts/view/view.h"
#include "hosts/web/draw_list.h"
#include "platform/engine/math_types.h"

namespace mf::web {

// What the page shows beside the view: the simulated ads, the touch stick, the mouse's
// hover, and a notice instead of the game.
struct Overlay {
  // The banner and the medium rectangle in view: each drawn where it hides no control or
  // figure of the screen (view::PlaceAd), else not drawn.
  bool banner = false;
  bool rectangle = false;
  std::vector<std::string> fullScreen;  // full-screen ads, bottom first
  int hover = -1;                       // the widget under the mouse
  // Whether keys are how the player plays (no touch screen, or a key pressed since the
  // last touch): the view's key hints show only then.
  bool keysAreInput = true;
  // The movement stick, in CSS px: drawn over the direction controls while they show.
  bool stick = false;
  Vector2 stickCentre{}, stickKnob{};
  float stickRadius = 0;
  // Shown instead of the game (a window too small to play in).
  std::string notice;
};

// Paints one view on a surface of `width` x `height` CSS px: the world from above around the
// player's animal, the widgets in drawing order, the radar, the message line, the ads and
// the stick. The 120 x 40 canvas stretches over the surface; the world keeps square metres
// (the host asks the view for the matching area, WorldRadii()).
class Painter {
 public:
  void Paint(const view::View& view, float width, float height, const Overlay& overlay, DrawList& list);

  // Canvas units to CSS px and back, for the surface last painted (or set).
  void SetSurface(float width, float height) {
    width_ = width;
    height_ = height;
  }
  Rect ToScreen(const Rect& r) const;
  Vector2 ToCanvas(Vector2 px) const;
  // The close control of the top full-screen ad, in CSS px (empty without one).
  const Rect& adClose() const { return adClose_; }
  // The banner and the medium rectangle as last painted, in CSS px (empty when not drawn).
  const Rect& adBanner() const { return adBanner_; }
  const Rect& adRectangle() const { return adRectangle_; }
  // The pointers at the screen's edge to targets out of sight, as last painted, in CSS px:
  // each one's arrow and icon.
  const std::vector<Rect>& edgePointers() const { return edgePointers_; }
  // The metres each way around the player that fill a surface of this shape.
  static void WorldRadii(float width, float height, float& radiusX, float& radiusZ);

 private:
  void PaintWorld(const view::View& view, DrawList& list);
  void PaintWidget(const view::View& view, int index, const Overlay& overlay, DrawList& list) const;
  void PaintRadar(const view::Radar& radar, DrawList& list) const;
  void PaintMessages(const view::View& view, DrawList& list) const;
  // Where the banner and the rectangle go this frame, before anything is drawn: the world's
  // edge pointers keep clear of them too.
  void PlaceAds(const view::View& view, const Overlay& overlay);
  void PaintAds(const Overlay& overlay, DrawList& list);
  // Where an edge pointer of `size` px goes on its way from `edge` towards the middle
  // (`towards`, a unit vector): the first place that covers nothing of keepClear_.
  Vector2 ClearPointerPlace(Vector2 edge, Vector2 towards, float size) const;
  float TextSize(float boxHeight) const;
  // Where a title label (in capitals) is drawn for its box `r`, CSS px.
  Rect TitleBox(const Rect& r) const;
  // Where any other label's text is drawn for its box `r`, CSS px.
  Rect LabelBox(const Rect& r) const;

  float width_ = 0, height_ = 0;
  Rect adClose_{}, adBanner_{}, adRectangle_{};
  std::vector<Rect> edgePointers_;
  // Kept from frame to frame so painting a crowd allocates nothing.
  ShapeBatches shapes_;
  std::vector<Vector2> trees_;
  // What must stay in sight this frame, CSS px: the widgets the view says so of, the stick,
  // and the ads once placed.
  std::vector<Rect> keepClear_;
};

}  // namespace mf::web

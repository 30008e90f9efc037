#pragma once

#include <vector>

#include "hosts/terminal/char_grid.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"
#include "platform/engine/slider.h"

namespace mf {
class Engine;
}

namespace mf::terminal {

// The reference canvas every UI rectangle is authored in.
inline constexpr float kCanvasWidth = 120;
inline constexpr float kCanvasHeight = 40;

// A canvas rectangle scaled to a view of `width` x `height` cells, edges rounded to the
// nearest cell; never smaller than one cell.
CellRect ScaleRect(const Rect& canvas, int width, int height);

// A Button or Slider as drawn: where it is on the view and which component it is.
struct ScreenControl {
  Ref<GameObject> object;
  Ref<Button> button;  // set for a button
  Ref<Slider> slider;  // set for a slider (when the object has no Button)
  CellRect rect;
  // For a slider: the cells of its bar, left end = minimum, right end = maximum.
  CellRect track;
  // Some cell of it is reachable: not covered by a later widget that catches touches.
  bool visible = false;

  // Interactable, alive and active now (a click or a key may have changed it).
  bool Usable() const;
};

// The UI as drawn on a view of a given size.
struct UiLayer {
  CharGrid grid;
  // Every drawn control, in drawing order.
  std::vector<ScreenControl> controls;
  // For each cell (row-major), the index in `controls` of the control a touch there reaches:
  // -1 for a cell that catches nothing or is caught by a widget that is no control.
  std::vector<int> hits;

  // The control a touch at (col, row) reaches, or nullptr.
  const ScreenControl* ControlAt(int col, int row) const;
};

// Draws every active object that has a non-zero rect and a widget onto a fresh grid of
// `width` x `height` cells: depth first over the roots, so children are drawn over their
// parents and later siblings over earlier ones.
//   Text    its text from the rect's top-left, wrapped at spaces when the rect is taller
//           than a line, clipped to the rect;
//   Button  "[ label ]" centred on the rect's middle row; the label is the Text on the
//           object, else that of its first active child with a Text, else the object's
//           name; "( label )" when not interactable; "> label <" when it is `focused`;
//   Image   a light fill ('.' and blank alternating with nesting, so a panel stands out
//           from the one under it; a backdrop over the whole view stays blank), its
//           picture id in the middle when there is room and nothing else is written there,
//           and a bar on the bottom row when fillAmount < 1. A clear image (alpha 0) draws
//           nothing and a see-through one dims what is under it; both still catch touches;
//   Slider  "[===O----] value" on the middle row.
// Images, buttons and sliders catch touches over their rects; a touch reaches the nearest
// Button or Slider on the catching object or above it.
UiLayer RenderUi(const Engine& engine, int width, int height, const GameObject* focused = nullptr);
// The same, drawn over `background` (the world view): cells no widget covers keep it.
UiLayer RenderUi(const Engine& engine, CharGrid background, const GameObject* focused = nullptr);

}  // namespace mf::terminal

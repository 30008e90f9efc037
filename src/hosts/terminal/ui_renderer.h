#pragma once

#include <vector>

#include "hosts/terminal/char_grid.h"
#include "hosts/view/view.h"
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
inline constexpr float kCanvasWidth = view::kCanvasWidth;
inline constexpr float kCanvasHeight = view::kCanvasHeight;

// A canvas rectangle scaled to a view of `width` x `height` cells, edges rounded to the
// nearest cell; never smaller than one cell.
CellRect ScaleRect(const Rect& canvas, int width, int height);
// The canvas point at the middle of cell (col, row) of a view `width` x `height` cells.
Vector2 CanvasPoint(int col, int row, int width, int height);

// A Button or Slider as drawn: where it is on the view and which component it is.
struct ScreenControl {
  Ref<GameObject> object;
  Ref<Button> button;  // set for a button
  Ref<Slider> slider;  // set for a slider (when the object has no Button)
  CellRect rect;
  // For a slider: the cells of its bar, left end = minimum, right end = maximum.
  CellRect track;
  // Its caption as shown (for the status line); empty for none.
  std::string label;
  // Usable under the one rule and in the view's focus order.
  bool focusable = false;

  // Interactable, alive and active now (a click or a key may have changed it).
  bool Usable() const;
};

// A touch-catching widget as drawn: touches on its cells stop here.
struct HitBox {
  CellRect rect;
  int control = -1;  // the index in `controls` the touch reaches, -1 for none
};

// The UI as drawn on a view of a given size.
struct UiLayer {
  CharGrid grid;
  // Every drawn control, in drawing order.
  std::vector<ScreenControl> controls;
  // Indices in `controls` in the view's focus order.
  std::vector<int> focusOrder;
  // Where focus goes from none, as indices in `controls` (View::FocusStart): the first and
  // the last control of the window on top; -1 when nothing can focus.
  int focusFirst = -1;
  int focusLast = -1;
  // The touch-catching widgets, in drawing order: the last one holding a cell takes it.
  std::vector<HitBox> hits;
  // The cells of every touch-catching widget and control: what the world may not show over.
  std::vector<CellRect> solid;
  // Each widget's cells as drawn, by its index in the view: a label's text (empty for
  // none), a button with its caption, else its rectangle.
  std::vector<CellRect> drawn;

  // The control a touch at (col, row) reaches, or nullptr.
  const ScreenControl* ControlAt(int col, int row) const;
};

// Paints the UI of `view` over `grid` (the world view, or blank), in the view's drawing
// order, so children are drawn over their parents and later siblings over earlier ones:
//   Label   its text from the rect's top-left, wrapped at spaces when the rect is taller
//           than a line. A one-line label may run on to the right, as far as its parent's
//           edge and a blank cell short of the next widget on its row, since a terminal
//           cell is wider than the canvas cell the label was fitted to;
//   Button  "[ label ]" centred on the rect's middle row, or "[label]" where that does not
//           fit, spreading into the blank room beside it on its row when even that is too
//           wide; "( label )" when not interactable; "> label <" when it is `focused`;
//   Panel   a backdrop over the whole view is blank; a panel or window big enough for a
//           frame is framed; a clear image (alpha 0) draws nothing and a see-through one
//           dims what is under it. Pictures are art, never printed: a mark ("Selected")
//           underlines what it marks, a lock shows as "locked" (or '#'), an animal's
//           picture as its kind's letter and colour, other art as blank. A fill below 1
//           is a bar on the bottom row;
//   Slider  "[===O----] value" on the middle row; a Bar "#####-----".
// The radar is drawn from view.world.radar: a round map, the player's arrow in the middle,
// a kind's letter per marker (dimmed when fading).
UiLayer PaintUi(const view::View& view, CharGrid grid, const GameObject* focused);

// The cells of every control and figure of `view` an ad must leave in sight
// (view::MustStayInSight), as `layer` drew them.
std::vector<CellRect> KeepClearCells(const view::View& view, const UiLayer& layer);

// Builds the view of `engine` and paints it: for tests and tools.
UiLayer RenderUi(Engine& engine, int width, int height, const GameObject* focused = nullptr);
UiLayer RenderUi(Engine& engine, CharGrid background, const GameObject* focused = nullptr);

}  // namespace mf::terminal

#pragma once

#include <vector>

#include "hosts/terminal/ui_renderer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace mf::terminal {

// Keyboard focus over the controls of the latest drawing. The controls that take focus are
// those of the view's focus order (usable buttons and sliders in reading order, only the
// top window's when a window covers the screen). Focus is held by a weak handle, so a
// destroyed control simply loses it.
class FocusRing {
 public:
  // Takes the controls of a new drawing. Focus stays on the same control while it can still
  // take focus; otherwise nothing is focused. When a new window opens on top of a focused
  // control that is still there (a window's backdrop covering it, say), the focus moves to
  // the window's first control.
  void Update(const UiLayer& layer);

  // Moves focus to the next / previous control, wrapping round. From no focus, Next goes
  // to the first control of the window on top and Previous to its last, as Enter does
  // (FocusTopWindow): a dialog that has just opened takes the first Tab, not the HUD's
  // controls before it in reading order. No-ops when there is none.
  void Next();
  void Previous();
  void Clear() { focused_.reset(); }
  // Focuses the first control, in reading order, of the window on top, where the view
  // starts focus (View::FocusStart). Enter with nothing focused does this, so a dialog that
  // has just opened takes the first Enter.
  void FocusTopWindow() { FocusInTopWindow(false); }

  // The focused control's object, or nullptr.
  GameObject* focused() const;
  // Clicks the focused button (Button::Click). False when no button has focus or the click
  // did not go through.
  bool Activate();
  // Moves the focused slider by `steps` tenths of its range. False when no slider has focus.
  bool StepSlider(int steps);
  bool sliderFocused() const;

  // A touch at (col, row) of the latest drawing: the control it reaches takes focus and is
  // clicked (a slider jumps to the value under the touch). False when it reaches no usable
  // control.
  bool Touch(int col, int row);

  // The controls that take focus, in focus order.
  const std::vector<ScreenControl>& order() const { return order_; }

 private:
  int IndexOfFocused() const;
  void FocusAt(int index);
  // Focuses the first (or, with `last`, the last) control of the window on top.
  void FocusInTopWindow(bool last);

  std::vector<ScreenControl> order_;
  std::vector<ScreenControl> controls_;
  std::vector<HitBox> hits_;
  // The first and last control of the window on top, from the drawing (UiLayer::focusFirst).
  Ref<GameObject> startFirst_;
  Ref<GameObject> startLast_;
  Ref<GameObject> focused_;
};

}  // namespace mf::terminal

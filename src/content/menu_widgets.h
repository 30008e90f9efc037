#pragma once

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"

namespace mf {

class Engine;
class Image;
class Slider;
class Text;

// Small builders the screen templates are written with. Rectangles are in canvas cells,
// relative to the parent's rectangle.

// An empty UI object (a panel, a slot) under `parent`.
GameObject& UiObject(GameObject& parent, std::string name, Rect rect);
// An empty UI object at the root of the scene being built.
GameObject& UiObject(Engine& engine, std::string name, Rect rect);
// The reference canvas the rectangles are authored on.
inline constexpr Rect kCanvas{0, 0, 120, 40};
// Where a row of text along the canvas's top edge goes: a little down from it, so on a
// phone, where a line of text is taller than a canvas row, the text keeps a margin above it
// as the figures beside it do, while on a terminal of 24 rows it stays on the first row.
inline constexpr float kTopTextRow = 0.8f;

// A window's own rectangle and its frame: an image the size of the window, named after its
// component, "Image". A window smaller than the canvas first gets a Backdrop, so it takes
// every touch while it is open, as a window on a touch screen does.
void WindowFrame(GameObject& root, Rect rect, std::string picture);
// The "Backdrop" under a window: a see-through image over the whole canvas that dims what
// is behind the window and catches the touches that land there, so nothing the window
// covers can be pressed (see UiRaycast). Built as the window's first child, under
// everything the window holds; `root` must already have its rectangle and be placed on the
// canvas unturned and unscaled (a root, or a child of a screen).
void Backdrop(GameObject& root);
// A label named after its field.
Text& Label(GameObject& parent, std::string name, Rect rect, std::string text = {});
// A caption no code refers to: named after its component, "Text".
void Caption(GameObject& parent, Rect rect, std::string text);
// An image named after its field.
Image& Picture(GameObject& parent, std::string name, Rect rect, std::string picture = {});
// A button with its caption on the same object.
Button& ButtonWithLabel(GameObject& parent, std::string name, Rect rect, std::string label);
// A slider over [minValue, maxValue].
Slider& SliderWidget(GameObject& parent, std::string name, Rect rect, float minValue, float maxValue);
// A bar that shows a figure over [minValue, maxValue]; the player cannot drag it.
Slider& Bar(GameObject& parent, std::string name, Rect rect, float minValue = 0, float maxValue = 1);

// A control bound in the screen design to `call` on the component `target`; it does nothing
// once the component is gone.
template <class T, class F>
Button& Control(GameObject& parent, std::string name, Rect rect, std::string label, T& target, F call) {
  Button& button = ButtonWithLabel(parent, std::move(name), rect, std::move(label));
  button.onClick.Add([self = Ref<T>(&target), call] {
    if (T* t = self.get()) call(*t);
  });
  return button;
}

}  // namespace mf

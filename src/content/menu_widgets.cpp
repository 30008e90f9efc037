/*
 * Provides the small building blocks the menu screens are made of. Each widget helper goes through
 * UiObject to create a placed child, adds the component it needs, and returns a reference so the
 * caller can store or adjust it.
 */
#include "content/menu_widgets.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf {

GameObject& UiObject(GameObject& parent, std::string name, Rect rect) {
  GameObject& o = parent.engine().CreateGameObject(std::move(name), &parent);
  o.rect = rect;
  return o;
}

// Creates an object without a parent, so its rectangle is not relative to another object.
GameObject& UiObject(Engine& engine, std::string name, Rect rect) {
  GameObject& o = engine.CreateGameObject(std::move(name));
  o.rect = rect;
  return o;
}

void WindowFrame(GameObject& root, Rect rect, std::string picture) {
  // Has to be set before the backdrop is made, because the backdrop works out its offset from the
  // root's position.
  root.rect = rect;
  if (!(rect == kCanvas)) Backdrop(root);
  Picture(root, "Image", {0, 0, rect.width, rect.height}, std::move(picture));
}

void Backdrop(GameObject& root) {
  const Rect at = root.CanvasRect();
  // The child's position is relative to the window, so the window's own offset is subtracted: on a
  // canvas starting at 0, 0, a window at 35, 13 needs a backdrop at -35, -13. The colour is black
  // at half opacity.
  Picture(root, "Backdrop", {kCanvas.x - at.x, kCanvas.y - at.y, kCanvas.width, kCanvas.height}).color = {0, 0, 0, 0.5f};
}

Text& Label(GameObject& parent, std::string name, Rect rect, std::string text) {
  auto& label = UiObject(parent, std::move(name), rect).AddComponent<Text>();
  label.text = std::move(text);
  return label;
}

// Every caption's object is named "Text", so captions under one parent cannot be told apart by
// name. Use Label for text that changes later.
void Caption(GameObject& parent, Rect rect, std::string text) { Label(parent, "Text", rect, std::move(text)); }

Image& Picture(GameObject& parent, std::string name, Rect rect, std::string picture) {
  auto& image = UiObject(parent, std::move(name), rect).AddComponent<Image>();
  image.picture = std::move(picture);
  return image;
}

Button& ButtonWithLabel(GameObject& parent, std::string name, Rect rect, std::string label) {
  GameObject& o = UiObject(parent, std::move(name), rect);
  // The label sits on the button's own object, not on a child.
  o.AddComponent<Text>().text = std::move(label);
  return o.AddComponent<Button>();
}

Slider& SliderWidget(GameObject& parent, std::string name, Rect rect, float minValue, float maxValue) {
  auto& slider = UiObject(parent, std::move(name), rect).AddComponent<Slider>();
  slider.minValue = minValue;
  slider.maxValue = maxValue;
  return slider;
}

Slider& Bar(GameObject& parent, std::string name, Rect rect, float minValue, float maxValue) {
  Slider& bar = SliderWidget(parent, std::move(name), rect, minValue, maxValue);
  // Makes the slider display-only: the player cannot drag it, while code can still set its value.
  bar.interactable = false;
  return bar;
}

}  // namespace mf

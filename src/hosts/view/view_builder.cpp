#include "hosts/view/view_builder.h"

#include <algorithm>

#include "content/gameplay_ui_content.h"
#include "hosts/view/world_builder.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf::view {

namespace {

// The enabled component of kind T on `o`, or nullptr.
template <class T>
T* Enabled(const GameObject& o) {
  T* t = o.GetComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

// One depth-first pass over the drawn UI, writing widgets into the view's storage in place
// (strings keep their capacity from the last frame).
class WidgetPass {
 public:
  WidgetPass(View& view, const ViewOptions& options) : view_(view), options_(options) {}

  void Root(GameObject& root) {
    screenFirst_ = -1;
    keyHint_ = root.name() == kTopOverlayTemplate;
    Visit(root, -1, -1, false);
  }

  std::size_t count() const { return count_; }

 private:
  void Visit(GameObject& o, int parent, int captionSlot, bool inRadar) {
    // An object on its way out (destroyed this frame) is neither drawn nor touched.
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    int self = parent;
    int childCaptionOf = -1;
    if (!(o.rect == Rect{})) {
      Button* button = Enabled<Button>(o);
      Slider* slider = button ? nullptr : Enabled<Slider>(o);
      Text* text = Enabled<Text>(o);
      Image* image = Enabled<Image>(o);
      if (button || slider || text || image) {
        self = Emit(o, parent, button, slider, text, image);
        Widget& w = view_.widgets[static_cast<std::size_t>(self)];
        w.captionOfParent = text && !button && !slider && captionSlot >= 0;
        if (w.captionOfParent) {
          Widget& owner = view_.widgets[static_cast<std::size_t>(captionSlot)];
          owner.text = w.text;
          owner.shortText = w.shortText;
        }
        if (image && image->picture == "MiniMap_Frame") inRadar = true;
        w.inRadar = inRadar;
        // A button without a caption of its own takes its first active child's text.
        if (button && !text) childCaptionOf = self;
      }
    }
    for (const auto& child : o.children()) {
      Visit(*child, self, childCaptionOf, inRadar);
      // Only the first child with a text is the caption.
      if (childCaptionOf >= 0 && !view_.widgets[static_cast<std::size_t>(childCaptionOf)].text.empty()) {
        childCaptionOf = -1;
      }
    }
  }

  int Emit(GameObject& o, int parent, Button* button, Slider* slider, Text* text, Image* image) {
    if (count_ == view_.widgets.size()) view_.widgets.emplace_back();
    const int index = static_cast<int>(count_++);
    Widget& w = view_.widgets[static_cast<std::size_t>(index)];
    if (screenFirst_ < 0) screenFirst_ = index;
    w.kind = button ? WidgetKind::Button
                    : slider ? (slider->interactable ? WidgetKind::Slider : WidgetKind::Bar)
                             : text ? WidgetKind::Label : WidgetKind::Panel;
    w.name = o.name();
    w.object = &o;
    w.rect = o.CanvasRect();
    w.rotation = o.CanvasRotation();
    w.parent = parent;
    w.root = screenFirst_;
    w.depth = parent < 0 ? 0 : view_.widgets[static_cast<std::size_t>(parent)].depth + 1;
    if (text) {
      w.text = text->text;
      w.shortText = text->shortText;
    } else {
      w.text.clear();
      w.shortText.clear();
    }
    if (image) {
      w.picture = image->picture;
      w.color = image->color;
      w.fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    } else {
      w.picture.clear();
      w.color = Color{};
      w.fill = 1;
    }
    w.value = 0;
    w.minValue = 0;
    w.maxValue = 1;
    if (slider) {
      w.value = slider->value();
      w.minValue = slider->minValue;
      w.maxValue = slider->maxValue;
      if (!image) w.fill = std::clamp(slider->normalized(), 0.0f, 1.0f);
    }
    w.catchesTouches = button || slider || (image && image->raycastTarget);
    w.interactable = button ? button->interactable : slider ? slider->interactable : false;
    w.usable = false;  // decided once every widget is known
    w.focused = (button || slider) && &o == options_.focused;
    w.pressed = (button || slider) &&
                std::find(options_.pressed.begin(), options_.pressed.end(), &o) != options_.pressed.end();
    w.captionOfParent = false;
    w.inRadar = false;
    w.keyHint = keyHint_;
    return index;
  }

  View& view_;
  const ViewOptions& options_;
  std::size_t count_ = 0;
  int screenFirst_ = -1;
  bool keyHint_ = false;  // the tree under way is the in-play key hints
};

bool IsControl(const Widget& w) { return w.kind == WidgetKind::Button || w.kind == WidgetKind::Slider; }

// The one rule for a usable control (Button::CanClick, Slider::CanDrag): interactable,
// active, and the top-most touch-catching element at its centre is the control itself or
// one of its own parts.
void MarkUsable(View& view) {
  for (Widget& w : view.widgets) {
    if (!IsControl(w) || !w.interactable) continue;
    const GameObject* o = w.object.get();
    if (!o) continue;
    if (const Button* b = o->GetComponent<Button>()) {
      w.usable = b->CanClick();
    } else if (const Slider* s = o->GetComponent<Slider>()) {
      w.usable = s->CanDrag();
    }
  }
}

// Usable controls in reading order. A window over the screen takes the focus by the rule
// alone: its full-screen backdrop catches the touches, so what it covers is not usable.
void OrderFocus(View& view) {
  view.focusOrder.clear();
  for (std::size_t i = 0; i < view.widgets.size(); ++i) {
    const Widget& w = view.widgets[i];
    if (IsControl(w) && w.usable) view.focusOrder.push_back(static_cast<int>(i));
  }
  // Stable: controls on the same spot keep their drawing order.
  std::stable_sort(view.focusOrder.begin(), view.focusOrder.end(), [&](int a, int b) {
    const Rect& ra = view.widgets[static_cast<std::size_t>(a)].rect;
    const Rect& rb = view.widgets[static_cast<std::size_t>(b)].rect;
    if (ra.y != rb.y) return ra.y < rb.y;
    return ra.x < rb.x;
  });
}

void TakeMessages(View& view, Engine& engine, const ViewOptions& options) {
  view.messages.clear();
  const double now = engine.time().realtimeSinceStartup();
  for (const PlayerMessage& m : engine.messages().recent()) {
    const double age = now - m.postedAt;
    if (age < options.messageSeconds) view.messages.push_back({m.text, age});
  }
}

}  // namespace

const View& ViewBuilder::Build(const ViewOptions& options) {
  WidgetPass pass(view_, options);
  for (GameObject* root : engine_.Roots()) pass.Root(*root);
  view_.widgets.resize(pass.count());
  MarkUsable(view_);
  OrderFocus(view_);
  BuildWorld(engine_, view_, options, surfaces_);
  TakeMessages(view_, engine_, options);
  return view_;
}

View BuildView(Engine& engine, const ViewOptions& options) {
  ViewBuilder builder(engine);
  return builder.Build(options);
}

}  // namespace mf::view

#include "hosts/terminal/focus_ring.h"

#include <algorithm>

namespace mf::terminal {

namespace {
const GameObject* RootOf(const GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}
}  // namespace

void FocusRing::Update(const UiLayer& layer) {
  // Whether a control had focus in the drawing before: a window with a backdrop takes the
  // controls it covers out of the new order, and the focus must follow it all the same.
  const bool hadFocus = IndexOfFocused() >= 0;
  auto controlAt = [&](int c) {
    return c < 0 ? Ref<GameObject>{} : layer.controls[static_cast<std::size_t>(c)].object;
  };
  startFirst_ = controlAt(layer.focusFirst);
  startLast_ = controlAt(layer.focusLast);
  const GameObject* top = RootOf(startFirst_.get());
  // A window that has just opened on top: none of its controls was in the drawing before
  // (a window closing leaves another one on top, which takes nothing).
  const bool opened = top && std::none_of(controls_.begin(), controls_.end(), [&](const ScreenControl& c) {
    return c.focusable && RootOf(c.object.get()) == top;
  });
  // Only what input needs: the drawing itself stays with its owner.
  controls_ = layer.controls;
  hits_ = layer.hits;
  order_.clear();
  // The view's focus order: usable controls in reading order, the top window's alone.
  for (const int c : layer.focusOrder) {
    const ScreenControl& control = layer.controls[static_cast<std::size_t>(c)];
    if (control.Usable()) order_.push_back(control);
  }
  // A window that opens over the focused control takes the focus along, so Enter does not
  // press what is behind it; a control that has gone away takes its focus with it, and with
  // nothing focused the game keeps Space.
  const GameObject* f = focused_.get();
  if (hadFocus && opened && f && f->activeInHierarchy() && RootOf(f) != top) {
    FocusTopWindow();
  } else if (IndexOfFocused() < 0) {
    focused_.reset();
  }
}

int FocusRing::IndexOfFocused() const {
  const GameObject* f = focused_.get();
  if (!f) return -1;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (order_[i].object.get() == f) return static_cast<int>(i);
  }
  return -1;
}

void FocusRing::FocusAt(int index) {
  const int n = static_cast<int>(order_.size());
  if (n == 0) return;
  focused_ = order_[static_cast<std::size_t>(((index % n) + n) % n)].object;
}

void FocusRing::Next() {
  const int i = IndexOfFocused();
  if (i < 0) {
    FocusInTopWindow(false);
  } else {
    FocusAt(i + 1);
  }
}

void FocusRing::Previous() {
  const int i = IndexOfFocused();
  if (i < 0) {
    FocusInTopWindow(true);
  } else {
    FocusAt(i - 1);
  }
}

void FocusRing::FocusInTopWindow(bool last) {
  const Ref<GameObject>& start = last ? startLast_ : startFirst_;
  const GameObject* s = start.get();
  if (s && std::any_of(order_.begin(), order_.end(), [&](const ScreenControl& c) { return c.object.get() == s; })) {
    focused_ = start;
  }
}

GameObject* FocusRing::focused() const { return IndexOfFocused() < 0 ? nullptr : focused_.get(); }

bool FocusRing::Activate() {
  const int i = IndexOfFocused();
  if (i < 0) return false;
  Button* b = order_[static_cast<std::size_t>(i)].button.get();
  return b && b->Click();
}

bool FocusRing::sliderFocused() const {
  const int i = IndexOfFocused();
  return i >= 0 && order_[static_cast<std::size_t>(i)].slider.get() != nullptr;
}

bool FocusRing::StepSlider(int steps) {
  const int i = IndexOfFocused();
  if (i < 0) return false;
  Slider* s = order_[static_cast<std::size_t>(i)].slider.get();
  if (!s || !s->CanDrag()) return false;
  s->SetValue(s->value() + static_cast<float>(steps) * (s->maxValue - s->minValue) / 10.0f);
  return true;
}

bool FocusRing::Touch(int col, int row) {
  UiLayer touched;
  touched.controls = controls_;
  touched.hits = hits_;
  const ScreenControl* hit = touched.ControlAt(col, row);
  if (!hit || !hit->Usable()) return false;
  focused_ = hit->object;
  if (Button* b = hit->button.get()) return b->Click();
  if (Slider* s = hit->slider.get()) {
    const CellRect& t = hit->track;
    if (t.Contains(col, row)) {
      const float at = t.width > 1 ? static_cast<float>(col - t.col) / static_cast<float>(t.width - 1) : 0.0f;
      s->SetValue(s->minValue + at * (s->maxValue - s->minValue));
    }
    return true;
  }
  return false;
}

}  // namespace mf::terminal

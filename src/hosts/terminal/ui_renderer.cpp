#include "hosts/terminal/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "hosts/terminal/animal_looks.h"
#include "hosts/terminal/overlays.h"
#include "hosts/view/ad_places.h"
#include "hosts/view/view_builder.h"
#include "platform/engine/engine.h"

namespace mf::terminal {

namespace {

using view::PictureRole;
using view::RoleOfPicture;
using view::Widget;
using view::WidgetKind;

int Scale(float value, float reference, int cells) {
  return static_cast<int>(std::lround(static_cast<double>(value) * cells / reference));
}

// Lines of `text` for a box `width` wide and `height` tall: split at newlines and, when the
// box has more than one line, wrapped at spaces (a word longer than the box is cut).
std::vector<std::string> Wrap(const std::string& text, int width, int height) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size() && static_cast<int>(lines.size()) < height) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (height == 1) {
      lines.push_back(std::move(line));
      break;
    }
    while (static_cast<int>(line.size()) > width && static_cast<int>(lines.size()) < height) {
      std::size_t cut = line.rfind(' ', static_cast<std::size_t>(width));
      if (cut == std::string::npos || cut == 0) cut = static_cast<std::size_t>(width);
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
      if (!line.empty() && line.front() == ' ') line.erase(0, 1);
    }
    if (static_cast<int>(lines.size()) < height) lines.push_back(std::move(line));
  }
  return lines;
}

std::string FormatValue(const Widget& s) {
  const float v = s.value;
  char buf[32];
  const bool whole = std::floor(v) == v && std::floor(s.minValue) == s.minValue && std::floor(s.maxValue) == s.maxValue;
  std::snprintf(buf, sizeof buf, whole ? "%.0f" : "%.2f", static_cast<double>(v));
  return buf;
}

float Normalized(const Widget& s) {
  return s.maxValue > s.minValue ? std::clamp((s.value - s.minValue) / (s.maxValue - s.minValue), 0.0f, 1.0f) : 0.0f;
}

bool IsControl(const Widget& w) { return w.kind == WidgetKind::Button || w.kind == WidgetKind::Slider; }

CellRect Union(const CellRect& a, const CellRect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  const int col = std::min(a.col, b.col), row = std::min(a.row, b.row);
  return {col, row, std::max(a.right(), b.right()) - col, std::max(a.bottom(), b.bottom()) - row};
}

// The columns [left, right) a widget's text may take on `row`: its parent's width, short of
// (one blank cell before) the widgets beside it on that row.
struct Room {
  int left, right;
  int width() const { return right - left; }
};

class Painter {
 public:
  Painter(const view::View& v, UiLayer& layer, const GameObject* focused)
      : view_(v), layer_(layer), g_(layer.grid), focused_(focused) {
    rects_.reserve(v.widgets.size());
    for (const Widget& w : v.widgets) rects_.push_back(ScaleRect(w.rect, g_.width(), g_.height()));
    controlOf_.assign(v.widgets.size(), -1);
  }

  void Paint() {
    for (std::size_t i = 0; i < view_.widgets.size(); ++i) {
      const Widget& w = view_.widgets[i];
      const CellRect& r = rects_[i];
      // A control's parts (its caption, its art) reach the control.
      if (w.parent >= 0) controlOf_[i] = controlOf_[static_cast<std::size_t>(w.parent)];
      if (IsControl(w)) controlOf_[i] = AddControl(w, r);
      if (w.catchesTouches) {
        layer_.hits.push_back({r, controlOf_[i]});
        if (w.color.a > 0 || IsControl(w)) layer_.solid.push_back(r);
      }
      layer_.drawn.push_back(r);
      if (w.captionOfParent) continue;
      // The keys are a terminal's input; a window opened over the hints hides them.
      if (!view_.ShowsKeyHint(static_cast<int>(i), true)) {
        layer_.drawn.back() = {};
        continue;
      }
      if (RoleOfPicture(w.picture) == PictureRole::RadarFrame) DrawRadar(r);
      if (w.inRadar) continue;
      switch (w.kind) {
        case WidgetKind::Panel:
          DrawImage(w, r);
          break;
        case WidgetKind::Label:
          DrawImage(w, r);
          layer_.drawn.back() = DrawLabel(i, w, r);
          break;
        case WidgetKind::Button:
          layer_.drawn.back() = Union(r, DrawButton(i, w, r));
          break;
        case WidgetKind::Slider:
          DrawSlider(w, r, layer_.controls.back());
          break;
        case WidgetKind::Bar:
          DrawBar(w, r);
          break;
      }
    }
    for (int index : view_.focusOrder) {
      const int c = controlOf_[static_cast<std::size_t>(index)];
      if (c >= 0) {
        layer_.controls[static_cast<std::size_t>(c)].focusable = true;
        layer_.focusOrder.push_back(c);
      }
    }
    auto startAt = [&](int step) {
      const int at = view_.FocusStart(step);
      return at < 0 ? -1 : controlOf_[static_cast<std::size_t>(view_.focusOrder[static_cast<std::size_t>(at)])];
    };
    layer_.focusFirst = startAt(+1);
    layer_.focusLast = startAt(-1);
  }

 private:
  int AddControl(const Widget& w, const CellRect& r) {
    ScreenControl c;
    c.object = w.object;
    if (GameObject* o = w.object.get()) {
      c.button = o->GetComponent<Button>();
      if (!c.button) c.slider = o->GetComponent<Slider>();
    }
    c.rect = r;
    c.label = CharGrid::Printable(w.text);
    layer_.controls.push_back(std::move(c));
    return static_cast<int>(layer_.controls.size()) - 1;
  }

  bool Focused(const Widget& w) const { return focused_ && w.object.get() == focused_; }

  // The room on `row` for widget `index`, which starts at r.col.
  Room RoomOn(std::size_t index, int row, const CellRect& r) const {
    const Widget& w = view_.widgets[index];
    Room room{0, g_.width()};
    if (w.parent >= 0) {
      const CellRect& p = rects_[static_cast<std::size_t>(w.parent)];
      room = {std::max(0, p.col), std::min(g_.width(), p.right())};
    }
    for (std::size_t j = 0; j < view_.widgets.size(); ++j) {
      const Widget& s = view_.widgets[j];
      // Siblings: the widgets under the same drawn parent (for a top-level one, the other
      // top-level widgets, whatever screen they are on).
      if (j == index || s.parent != w.parent || s.captionOfParent) continue;
      // Only what shows beside it: text, controls and the glyphs of pictures, not a panel
      // it sits on.
      CellRect o = rects_[j];
      if (s.kind == WidgetKind::Panel) {
        const PictureRole role = RoleOfPicture(s.picture);
        if (role != PictureRole::AnimalIcon && role != PictureRole::Lock) continue;
        const int shown = role == PictureRole::Lock && o.width >= 6 ? 6 : 1;  // see DrawImage
        o = {o.col + (o.width - shown) / 2, o.row + (o.height - 1) / 2, shown, 1};
      }
      if (row < o.row || row >= o.bottom()) continue;
      if (o.col > r.col) room.right = std::min(room.right, o.col - 1);
      if (o.right() <= r.col) room.left = std::max(room.left, o.right() + 1);
    }
    // Its own rect, but never up against a neighbour: a blank cell stays between them.
    room.left = std::min(room.left, r.col);
    if (room.right >= r.right()) room.right = std::max(room.right, r.right());
    return room;
  }

  // An image: panels, pictures as art, fill bars.
  void DrawImage(const Widget& w, const CellRect& r) {
    if (w.color.a <= 0) return;
    if (w.color.a < 1) {
      for (int row = r.row; row < r.bottom(); ++row) {
        for (int col = r.col; col < r.right(); ++col) g_.Set(col, row, g_.At(col, row), CellStyle::Dim);
      }
      return;
    }
    const PictureRole role = RoleOfPicture(w.picture);
    const bool backdrop = r.col <= 0 && r.row <= 0 && r.right() >= g_.width() && r.bottom() >= g_.height();
    // A panel is framed; a picture of art is left blank, as the terminal has no art.
    const bool panel = !backdrop && r.width >= 12 && r.height >= 3 && w.kind == WidgetKind::Panel &&
                       (role == PictureRole::None || role == PictureRole::Backdrop);
    if (panel) {
      DrawBox(g_, r, CellStyle::Dim);
    } else if (backdrop && w.kind == WidgetKind::Panel) {
      g_.Fill(r, ' ');
    }
    if (w.fill < 1) {
      const int filled = static_cast<int>(std::lround(w.fill * static_cast<float>(r.width)));
      for (int i = 0; i < r.width; ++i) {
        const bool on = i < filled;
        g_.Set(r.col + i, r.bottom() - 1, on ? '#' : '-', on ? CellStyle::Accent : CellStyle::Dim);
      }
    }
    if (backdrop || panel) return;
    const int middle = r.row + (r.height - 1) / 2;
    switch (role) {
      case PictureRole::Mark: {
        // Underlines what it marks. On a small screen the mark's row may be the caption's
        // own: then the caption is marked instead, with a '*' before it.
        int first = -1;
        for (int col = r.col; col < r.right() && first < 0; ++col) {
          if (g_.At(col, r.row) != ' ') first = col;
        }
        if (first < 0) {
          for (int col = r.col; col < r.right(); ++col) g_.Set(col, r.row, '=', CellStyle::Accent);
        } else {
          for (int col = r.col; col < r.right(); ++col) {
            if (g_.At(col, r.row) != ' ') g_.Set(col, r.row, g_.At(col, r.row), CellStyle::Accent);
          }
          if (g_.At(first - 1, r.row) == ' ') g_.Set(first - 1, r.row, '*', CellStyle::Accent);
        }
        break;
      }
      case PictureRole::Lock: {
        const std::string shown = r.width >= 6 ? "locked" : "#";
        PutIfBlank(r.col + (r.width - static_cast<int>(shown.size())) / 2, middle, shown, CellStyle::Dim);
        break;
      }
      case PictureRole::AnimalIcon: {
        const AnimalLook look = LookOfKind(view::AnimalKindOfPicture(w.picture));
        PutIfBlank(r.col + (r.width - 1) / 2, middle, std::string(1, look.letter), look.style);
        break;
      }
      default:
        break;  // other art is left blank
    }
  }

  // Only over blank cells with a blank on each side: art never runs into a caption.
  void PutIfBlank(int col, int row, const std::string& text, CellStyle style) {
    for (int i = -1; i <= static_cast<int>(text.size()); ++i) {
      const int at = col + i;
      if (at >= 0 && at < g_.width() && g_.At(at, row) != ' ') return;
    }
    g_.Put(col, row, text, static_cast<int>(text.size()), style);
  }

  // Returns the cells its text took (empty for none).
  CellRect DrawLabel(std::size_t index, const Widget& w, const CellRect& r) {
    std::string text = CharGrid::Printable(w.text);
    CellRect box = r;
    if (r.height == 1) {
      const Room room = RoomOn(index, r.row, r);
      box.width = std::max(1, room.right - r.col);
      if (static_cast<int>(text.size()) > box.width && !w.shortText.empty()) text = CharGrid::Printable(w.shortText);
    } else {
      // A longer text than the box holds: the short form, when the game gives one.
      const auto lines = Wrap(text, box.width, box.height + 1);
      if (static_cast<int>(lines.size()) > box.height && !w.shortText.empty()) text = CharGrid::Printable(w.shortText);
    }
    const auto lines = Wrap(text, box.width, box.height);
    int widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int row = box.row + static_cast<int>(i);
      g_.Put(box.col, row, lines[i], box.width);
      widest = std::max(widest, std::min(box.width, static_cast<int>(lines[i].size())));
      // The ground keeps a blank cell from the HUD's text, so a tuft never reads as a letter.
      ClearGround(box.col - 1, row);
      ClearGround(box.col + static_cast<int>(lines[i].size()), row);
    }
    return {box.col, box.row, widest, static_cast<int>(lines.size())};
  }

  void ClearGround(int col, int row) {
    const CellStyle s = g_.StyleAt(col, row);
    if (s == CellStyle::Ground || s == CellStyle::Stone || s == CellStyle::Water) g_.Set(col, row, ' ');
  }

  // The caption of a button as it fits: "[ label ]", "[label]", then the same spread into
  // the room beside it, then the short caption, then cut to the room.
  // Returns the cells its caption took.
  CellRect DrawButton(std::size_t index, const Widget& w, const CellRect& r) {
    DrawImage(w, r);
    const bool focused = Focused(w);
    const char open = focused ? '>' : (w.interactable ? '[' : '(');
    const char close = focused ? '<' : (w.interactable ? ']' : ')');
    const int row = r.row + (r.height - 1) / 2;
    std::string label = CharGrid::Printable(w.text);
    if (label.find_first_not_of(' ') == std::string::npos) {
      // No caption: an animal's picture shows as its letter, other art as a blank button.
      const int kind = view::AnimalKindOfPicture(w.picture);
      label = kind >= 0 ? std::string(1, LookOfKind(kind).letter) : std::string();
    }
    const std::string shortLabel = CharGrid::Printable(w.shortText);
    auto padded = [&](const std::string& l) { return std::string{open, ' '} + l + ' ' + close; };
    auto tight = [&](const std::string& l) { return open + l + close; };
    std::string shown;
    int left = r.col, right = r.right();
    auto fits = [&](const std::string& s, int from, int to) { return static_cast<int>(s.size()) <= to - from; };
    if (label.empty()) {
      shown = std::string{open, ' ', close};
    } else if (fits(padded(label), left, right)) {
      shown = padded(label);
    } else if (fits(tight(label), left, right)) {
      shown = tight(label);
    } else {
      const Room room = RoomOn(index, row, r);
      if (fits(tight(label), room.left, room.right)) {
        shown = tight(label);
      } else if (!shortLabel.empty() && fits(tight(shortLabel), left, right)) {
        shown = fits(padded(shortLabel), left, right) ? padded(shortLabel) : tight(shortLabel);
      } else if (!shortLabel.empty() && fits(tight(shortLabel), room.left, room.right)) {
        shown = tight(shortLabel);
      } else {
        shown = tight(label.substr(0, static_cast<std::size_t>(std::max(1, room.width() - 2))));
      }
      left = room.left;
      right = room.right;
    }
    // Centred on the button, kept inside the room it may take.
    const int n = static_cast<int>(shown.size());
    int col = r.col + (r.width - n) / 2;
    col = std::clamp(col, left, std::max(left, right - n));
    const CellStyle style = focused ? CellStyle::Focus : (w.interactable ? CellStyle::Normal : CellStyle::Dim);
    g_.Fill({r.col, row, r.width, 1}, ' ');
    g_.Put(col, row, shown, n, style);
    if (w.pressed) g_.Set(col, row, '*', style);
    return {col, row, n, 1};
  }

  void DrawSlider(const Widget& s, const CellRect& r, ScreenControl& c) {
    const bool focused = Focused(s);
    const bool usable = s.interactable;
    const std::string value = FormatValue(s);
    const bool withValue = r.width >= static_cast<int>(value.size()) + 6;
    const int barWidth = withValue ? r.width - static_cast<int>(value.size()) - 1 : r.width;
    const int inner = std::max(1, barWidth - 2);
    const int row = r.row + (r.height - 1) / 2;
    c.track = {r.col + 1, row, inner, 1};
    const int handle = static_cast<int>(std::lround(Normalized(s) * static_cast<float>(inner - 1)));
    const CellStyle style = usable ? CellStyle::Normal : CellStyle::Dim;
    g_.Fill({r.col, row, r.width, 1}, ' ');
    const CellStyle ends = focused ? CellStyle::Focus : style;
    g_.Set(r.col, row, focused ? '>' : (usable ? '[' : '('), ends);
    for (int i = 0; i < inner; ++i) {
      const char ch = i < handle ? '=' : (i == handle ? 'O' : '-');
      g_.Set(r.col + 1 + i, row, ch, i <= handle && usable ? CellStyle::Accent : style);
    }
    g_.Set(r.col + 1 + inner, row, focused ? '<' : (usable ? ']' : ')'), ends);
    if (withValue) g_.Put(r.col + barWidth + 1, row, value, r.right() - (r.col + barWidth + 1), style);
  }

  // A slider the player cannot move is a figure shown as a bar: "#####-----". On a small
  // screen its row may already hold its caption and figure: it never writes over text, and
  // takes the longest blank run of its cells instead (at least three), or stays out.
  void DrawBar(const Widget& s, const CellRect& r) {
    const int row = r.row + (r.height - 1) / 2;
    int from = r.col, width = 0;
    for (int col = r.col, run = 0; col < r.right(); ++col) {
      run = Blank(col, row) ? run + 1 : 0;
      if (run > width) {
        width = run;
        from = col - run + 1;
      }
    }
    if (width < std::min(3, r.width)) return;
    // A blank cell stays between the bar and text it follows or leads.
    if (width < r.width) {
      if (from > r.col && !Blank(from - 1, row)) ++from, --width;
      if (from + width < r.right() && !Blank(from + width, row)) --width;
    }
    const float share = Normalized(s);
    const int filled = static_cast<int>(std::lround(share * static_cast<float>(width)));
    const bool low = share <= 0.25f;
    for (int i = 0; i < width; ++i) {
      const bool on = i < filled;
      g_.Set(from + i, row, on ? '#' : '-', on ? (low ? CellStyle::Low : CellStyle::Accent) : CellStyle::Dim);
    }
  }

  // Nothing of the UI drawn there yet: a blank or the world's ground.
  bool Blank(int col, int row) const {
    if (col < 0 || col >= g_.width()) return false;
    const CellStyle st = g_.StyleAt(col, row);
    return g_.At(col, row) == ' ' || st == CellStyle::Ground || st == CellStyle::Stone || st == CellStyle::Water;
  }

  // The radar: a round map with the player's arrow in the middle and a letter per marker
  // where the minimap placed it; fading markers are dimmed.
  void DrawRadar(const CellRect& r) {
    const view::Radar& radar = view_.world.radar;
    const double cx = r.col + r.width / 2.0, cy = r.row + r.height / 2.0;
    const double rx = r.width / 2.0, ry = r.height / 2.0;
    auto inside = [&](int col, int row) {
      const double dx = (col + 0.5 - cx) / rx, dy = (row + 0.5 - cy) / ry;
      return dx * dx + dy * dy <= 1.0;
    };
    for (int row = r.row; row < r.bottom(); ++row) {
      for (int col = r.col; col < r.right(); ++col) {
        if (!inside(col, row)) continue;
        const bool rim = !inside(col - 1, row) || !inside(col + 1, row) || !inside(col, row - 1) || !inside(col, row + 1);
        g_.Set(col, row, rim ? 'o' : ' ', CellStyle::Dim);
      }
    }
    g_.Set(static_cast<int>(cx), r.row, 'N', CellStyle::Dim);
    for (const view::RadarMarker& m : radar.markers) {
      const int col = static_cast<int>(std::floor(m.centre.x * static_cast<float>(g_.width()) / kCanvasWidth));
      const int row = static_cast<int>(std::floor(m.centre.y * static_cast<float>(g_.height()) / kCanvasHeight));
      const AnimalLook look = LookOfKind(m.kind);
      g_.Set(col, row, look.letter, m.opacity < 0.999f ? CellStyle::Dim : look.style);
    }
    g_.Set(static_cast<int>(cx), static_cast<int>(cy), ArrowOf(radar.arrowHeading), CellStyle::Player);
  }

  const view::View& view_;
  UiLayer& layer_;
  CharGrid& g_;
  const GameObject* focused_;
  std::vector<CellRect> rects_;
  std::vector<int> controlOf_;
};

}  // namespace

CellRect ScaleRect(const Rect& canvas, int width, int height) {
  const int col = Scale(canvas.x, kCanvasWidth, width);
  const int row = Scale(canvas.y, kCanvasHeight, height);
  const int right = Scale(canvas.x + canvas.width, kCanvasWidth, width);
  const int bottom = Scale(canvas.y + canvas.height, kCanvasHeight, height);
  return {col, row, std::max(1, right - col), std::max(1, bottom - row)};
}

Vector2 CanvasPoint(int col, int row, int width, int height) {
  return {(static_cast<float>(col) + 0.5f) * kCanvasWidth / static_cast<float>(std::max(1, width)),
          (static_cast<float>(row) + 0.5f) * kCanvasHeight / static_cast<float>(std::max(1, height))};
}

bool ScreenControl::Usable() const {
  const GameObject* o = object.get();
  if (!o || !o->activeInHierarchy()) return false;
  if (const Button* b = button.get()) return b->CanClick();
  if (const Slider* s = slider.get()) return s->CanDrag();
  return false;
}

const ScreenControl* UiLayer::ControlAt(int col, int row) const {
  for (std::size_t i = hits.size(); i-- > 0;) {
    if (!hits[i].rect.Contains(col, row)) continue;
    const int c = hits[i].control;
    if (c < 0) return nullptr;
    const ScreenControl& control = controls[static_cast<std::size_t>(c)];
    return control.focusable ? &control : nullptr;
  }
  return nullptr;
}

UiLayer PaintUi(const view::View& v, CharGrid grid, const GameObject* focused) {
  UiLayer layer;
  layer.grid = std::move(grid);
  Painter painter(v, layer, focused);
  painter.Paint();
  return layer;
}

std::vector<CellRect> KeepClearCells(const view::View& view, const UiLayer& layer) {
  std::vector<CellRect> out;
  for (std::size_t i = 0; i < view.widgets.size() && i < layer.drawn.size(); ++i) {
    if (layer.drawn[i].width > 0 && view::MustStayInSight(view, static_cast<int>(i))) out.push_back(layer.drawn[i]);
  }
  return out;
}

UiLayer RenderUi(Engine& engine, int width, int height, const GameObject* focused) {
  return RenderUi(engine, CharGrid(width, height), focused);
}

UiLayer RenderUi(Engine& engine, CharGrid background, const GameObject* focused) {
  view::ViewOptions options;
  options.focused = focused;
  const view::View v = view::BuildView(engine, options);
  return PaintUi(v, std::move(background), focused);
}

}  // namespace mf::terminal

#include "hosts/terminal/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "gameplay/minimap/map_canvas_controller.h"
#include "hosts/terminal/animal_looks.h"
#include "hosts/terminal/overlays.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace mf::terminal {

namespace {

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

// `text` centred in `width` cells.
int CentreCol(const CellRect& r, std::size_t length) {
  return r.col + std::max(0, (r.width - static_cast<int>(length)) / 2);
}

std::string FormatValue(const Slider& s) {
  const float v = s.value();
  char buf[32];
  const bool whole = std::floor(v) == v && std::floor(s.minValue) == s.minValue &&
                     std::floor(s.maxValue) == s.maxValue;
  if (whole) {
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  }
  return buf;
}

// "[ label ]" cut to fit `width`, with the brackets of the control's state.
std::string Bracketed(const std::string& label, int width, char open, char close) {
  const int n = static_cast<int>(label.size());
  if (width >= n + 4) return std::string{open, ' '} + label + ' ' + close;
  if (width >= 3) return open + label.substr(0, static_cast<std::size_t>(std::min(n, width - 2))) + close;
  return label.substr(0, static_cast<std::size_t>(std::max(0, width)));
}

class Painter {
 public:
  Painter(UiLayer& layer, const GameObject* focused) : layer_(layer), focused_(focused) {}

  void Draw(GameObject& o, int imageDepth, int control, const GameObject* labelTaken) {
    if (!o.activeInHierarchy()) return;
    const GameObject* childLabel = nullptr;
    if (!(o.rect == Rect{})) {
      const CellRect r = ScaleRect(o.CanvasRect(), layer_.grid.width(), layer_.grid.height());
      bool catches = false;
      if (const auto* radar = o.GetComponent<MapCanvasController>()) {
        DrawRadar(o, *radar, r);
        return;  // the radar draws its arrow and markers itself
      }
      auto* button = o.GetComponent<Button>();
      auto* slider = button ? nullptr : o.GetComponent<Slider>();
      auto* text = o.GetComponent<Text>();
      const bool ownText = text && &o != labelTaken && !button;

      if (auto* image = o.GetComponent<Image>()) {
        const bool busy = button || slider || ownText;
        if (DrawImage(*image, r, imageDepth, busy)) ++imageDepth;
        catches = catches || image->raycastTarget;
      }
      if (slider) {
        control = AddControl(o, nullptr, slider, r);
        DrawSlider(*slider, r, layer_.controls.back());
        catches = true;
      }
      if (button) {
        control = AddControl(o, button, nullptr, r);
        childLabel = DrawButton(o, *button, r);
        catches = true;
      }
      if (ownText) DrawText(o, *text, r);
      if (catches) MarkHits(r, control);
    }
    for (const auto& child : o.children()) Draw(*child, imageDepth, control, childLabel);
  }

 private:
  int AddControl(GameObject& o, Button* button, Slider* slider, CellRect r) {
    ScreenControl c;
    c.object = &o;
    c.button = button;
    c.slider = slider;
    c.rect = r;
    layer_.controls.push_back(std::move(c));
    return static_cast<int>(layer_.controls.size()) - 1;
  }

  void MarkHits(const CellRect& r, int control) {
    const int w = layer_.grid.width(), h = layer_.grid.height();
    for (int row = std::max(0, r.row); row < std::min(h, r.bottom()); ++row) {
      for (int col = std::max(0, r.col); col < std::min(w, r.right()); ++col) {
        layer_.hits[static_cast<std::size_t>(row * w + col)] = control;
      }
    }
  }

  // Returns whether the image stands out as a panel of its own.
  bool DrawImage(const Image& image, const CellRect& r, int depth, bool busy) {
    (void)depth;
    CharGrid& g = layer_.grid;
    // A clear image only catches touches; a see-through one (a popup's dimmer) dims what is
    // under it.
    if (image.color.a <= 0) return false;
    if (image.color.a < 1) {
      for (int row = r.row; row < r.bottom(); ++row) {
        for (int col = r.col; col < r.right(); ++col) g.Set(col, row, g.At(col, row), CellStyle::Dim);
      }
      return false;
    }
    // A backdrop over the whole view is cleared; a panel or window big enough for a frame is
    // cleared and framed, so it reads as drawn over what is behind it; a small image is a
    // blank patch with its picture's short name.
    const bool backdrop = r.col <= 0 && r.row <= 0 && r.right() >= g.width() && r.bottom() >= g.height();
    const bool panel = !backdrop && r.width >= 12 && r.height >= 3;
    if (panel) {
      DrawBox(g, r, CellStyle::Dim);
    } else if (backdrop) {
      g.Fill(r, ' ');
    }
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const bool bar = fill < 1;
    if (bar) {
      const int filled = static_cast<int>(std::lround(fill * static_cast<float>(r.width)));
      for (int i = 0; i < r.width; ++i) {
        const bool on = i < filled;
        g.Set(r.col + i, r.bottom() - 1, on ? '#' : '-', on ? CellStyle::Accent : CellStyle::Dim);
      }
    }
    if (!backdrop && !panel && !busy && !image.picture.empty()) {
      // "Icon_Gazelle" shows as "Gazelle", in the kind's colour when it names one.
      const std::size_t cut = image.picture.rfind('_');
      const std::string shortName = cut == std::string::npos ? image.picture : image.picture.substr(cut + 1);
      const AnimalLook look = LookOfPicture(image.picture);
      const std::string shown = shortName.substr(0, static_cast<std::size_t>(r.width));
      const int middle = r.row + (r.height - 1) / 2;
      // Only over blank cells: an icon never hides a label drawn before it.
      const int col = CentreCol(r, shown.size());
      bool clear = !(bar && middle == r.bottom() - 1);
      for (int i = 0; clear && i < static_cast<int>(shown.size()); ++i) clear = g.At(col + i, middle) == ' ';
      if (clear) g.Put(col, middle, shown, r.width, look.name.empty() ? CellStyle::Dim : look.style);
    }
    return panel;
  }

  // The radar: a round map with the player's arrow in the middle and a letter per marker
  // where the minimap placed it; fading markers are dimmed.
  void DrawRadar(const GameObject& panel, const MapCanvasController& radar, const CellRect& r) {
    CharGrid& g = layer_.grid;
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
        g.Set(col, row, rim ? 'o' : ' ', CellStyle::Dim);
      }
    }
    g.Set(static_cast<int>(cx), r.row, 'N', CellStyle::Dim);
    MarkersUnder(panel);
    char arrow = '^';
    if (!radar.rotateMap) {
      if (const GameObject* player = radar.playerTransform.get()) {
        static constexpr char kArrows[] = {'^', '>', 'v', '<'};
        arrow = kArrows[static_cast<int>(std::lround(player->transform().heading() / 90.0f)) % 4];
      }
    }
    const int arrowCol = static_cast<int>(cx), arrowRow = static_cast<int>(cy);
    g.Set(arrowCol, arrowRow, arrow, CellStyle::Player);
  }

  void MarkersUnder(const GameObject& o) {
    for (const auto& child : o.children()) {
      if (!child->activeInHierarchy()) continue;
      const Image* image = child->GetComponent<Image>();
      if (image && image->enabled() && child->name() == "Marker" && !image->picture.empty()) {
        const CellRect m = ScaleRect(child->CanvasRect(), layer_.grid.width(), layer_.grid.height());
        const AnimalLook look = LookOfPicture(image->picture);
        const bool fading = image->color.a < 0.999f;
        layer_.grid.Set(m.col + (m.width - 1) / 2, m.row + (m.height - 1) / 2, look.letter,
                        fading ? CellStyle::Dim : look.style);
      }
      MarkersUnder(*child);
    }
  }

  void DrawSlider(const Slider& s, const CellRect& r, ScreenControl& c) {
    const bool focused = &s.gameObject() == focused_;
    const bool usable = s.interactable;
    const std::string value = FormatValue(s);
    if (!usable) {
      DrawBar(s, r);
      return;
    }
    // The value goes on the right when the bar still has room for a few steps.
    const bool withValue = r.width >= static_cast<int>(value.size()) + 6;
    const int barWidth = withValue ? r.width - static_cast<int>(value.size()) - 1 : r.width;
    const int inner = std::max(1, barWidth - 2);
    const int row = r.row + (r.height - 1) / 2;
    c.track = {r.col + 1, row, inner, 1};
    const int handle = static_cast<int>(std::lround(s.normalized() * static_cast<float>(inner - 1)));
    const CellStyle style = usable ? CellStyle::Normal : CellStyle::Dim;
    CharGrid& g = layer_.grid;
    g.Fill({r.col, row, r.width, 1}, ' ');
    const CellStyle ends = focused ? CellStyle::Focus : style;
    g.Set(r.col, row, focused ? '>' : (usable ? '[' : '('), ends);
    for (int i = 0; i < inner; ++i) {
      const char ch = i < handle ? '=' : (i == handle ? 'O' : '-');
      g.Set(r.col + 1 + i, row, ch, i <= handle && usable ? CellStyle::Accent : style);
    }
    g.Set(r.col + 1 + inner, row, focused ? '<' : (usable ? ']' : ')'), ends);
    if (withValue) g.Put(r.col + barWidth + 1, row, value, r.right() - (r.col + barWidth + 1), style);
  }

  // A slider the player cannot move is a figure shown as a bar: "#####-----".
  void DrawBar(const Slider& s, const CellRect& r) {
    CharGrid& g = layer_.grid;
    const int row = r.row + (r.height - 1) / 2;
    const int filled = static_cast<int>(std::lround(s.normalized() * static_cast<float>(r.width)));
    const bool low = s.normalized() <= 0.25f;
    for (int i = 0; i < r.width; ++i) {
      const bool on = i < filled;
      g.Set(r.col + i, row, on ? '#' : '-', on ? (low ? CellStyle::Low : CellStyle::Accent) : CellStyle::Dim);
    }
  }

  // Draws the button; returns the child whose Text became its label, if any.
  const GameObject* DrawButton(const GameObject& o, const Button& b, const CellRect& r) {
    const GameObject* labelChild = nullptr;
    std::string label;
    if (auto* own = o.GetComponent<Text>()) {
      label = own->text;
    } else {
      for (const auto& child : o.children()) {
        if (!child->activeInHierarchy()) continue;
        if (auto* t = child->GetComponent<Text>()) {
          label = t->text;
          labelChild = child.get();
          break;
        }
      }
    }
    label = CharGrid::Printable(label);
    if (label.find_first_not_of(' ') == std::string::npos) label = CharGrid::Printable(o.name());
    const bool focused = &o == focused_;
    const char open = focused ? '>' : (b.interactable ? '[' : '(');
    const char close = focused ? '<' : (b.interactable ? ']' : ')');
    const std::string shown = Bracketed(label, r.width, open, close);
    const int row = r.row + (r.height - 1) / 2;
    layer_.grid.Fill({r.col, row, r.width, 1}, ' ');
    const CellStyle style = focused ? CellStyle::Focus : (b.interactable ? CellStyle::Normal : CellStyle::Dim);
    layer_.grid.Put(CentreCol(r, shown.size()), row, shown, r.width, style);
    return labelChild;
  }

  // A one-line label longer than its rect runs on to the right, as far as its parent's edge
  // and short of the next widget on its row, since a terminal cell is wider than the
  // canvas cell the label was fitted to.
  void DrawText(const GameObject& o, const Text& t, const CellRect& r) {
    CellRect box = r;
    if (r.height == 1) box.width = std::max(r.width, RoomToTheRight(o, r));
    const auto lines = Wrap(CharGrid::Printable(t.text), box.width, box.height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      layer_.grid.Put(box.col, box.row + static_cast<int>(i), lines[i], box.width);
    }
  }

  int RoomToTheRight(const GameObject& o, const CellRect& r) const {
    const int w = layer_.grid.width(), h = layer_.grid.height();
    int limit = w;
    const GameObject* parent = o.parent();
    if (parent && !(parent->rect == Rect{})) limit = std::min(limit, ScaleRect(parent->CanvasRect(), w, h).right());
    auto stopAt = [&](const GameObject& sibling) {
      if (&sibling == &o || !sibling.activeInHierarchy() || sibling.rect == Rect{}) return;
      const CellRect s = ScaleRect(sibling.CanvasRect(), w, h);
      if (s.row <= r.row && r.row < s.bottom() && s.col > r.col) limit = std::min(limit, s.col - 1);
    };
    if (parent) {
      for (const auto& sibling : parent->children()) stopAt(*sibling);
    } else {
      for (const GameObject* root : o.engine().Roots()) stopAt(*root);
    }
    return limit - r.col;
  }

  UiLayer& layer_;
  const GameObject* focused_;
};

}  // namespace

CellRect ScaleRect(const Rect& canvas, int width, int height) {
  const int col = Scale(canvas.x, kCanvasWidth, width);
  const int row = Scale(canvas.y, kCanvasHeight, height);
  const int right = Scale(canvas.x + canvas.width, kCanvasWidth, width);
  const int bottom = Scale(canvas.y + canvas.height, kCanvasHeight, height);
  return {col, row, std::max(1, right - col), std::max(1, bottom - row)};
}

bool ScreenControl::Usable() const {
  const GameObject* o = object.get();
  if (!o || !o->activeInHierarchy()) return false;
  if (const Button* b = button.get()) return b->CanClick();
  if (const Slider* s = slider.get()) return s->CanDrag();
  return false;
}

const ScreenControl* UiLayer::ControlAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= grid.width() || row >= grid.height()) return nullptr;
  const int index = hits[static_cast<std::size_t>(row * grid.width() + col)];
  return index < 0 ? nullptr : &controls[static_cast<std::size_t>(index)];
}

UiLayer RenderUi(const Engine& engine, int width, int height, const GameObject* focused) {
  return RenderUi(engine, CharGrid(width, height), focused);
}

UiLayer RenderUi(const Engine& engine, CharGrid background, const GameObject* focused) {
  UiLayer layer;
  layer.grid = std::move(background);
  layer.hits.assign(static_cast<std::size_t>(layer.grid.width() * layer.grid.height()), -1);
  Painter painter(layer, focused);
  for (GameObject* root : engine.Roots()) painter.Draw(*root, 0, -1, nullptr);
  for (int i = 0; i < static_cast<int>(layer.hits.size()); ++i) {
    const int c = layer.hits[static_cast<std::size_t>(i)];
    if (c >= 0) layer.controls[static_cast<std::size_t>(c)].visible = true;
  }
  return layer;
}

}  // namespace mf::terminal

#include "hosts/web/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "hosts/view/ad_places.h"
#include "hosts/web/animal_art.h"

namespace mf::web {
namespace {

using view::PictureRole;
using view::Widget;
using view::WidgetKind;

constexpr float kRadians = std::numbers::pi_v<float> / 180;
constexpr int kSplashAnimal = 10;  // the gazelle
// Up to this many targets get a ring and a pointer at the screen's edge.
constexpr std::size_t kMarkedTargets = 8;
// Seconds a swing of the player's animal shows.
constexpr double kSwingSeconds = 0.3;
// Metres the world shows across the surface's width.
constexpr float kWorldWidthMetres = 64;

// The game's colours.
constexpr Rgba kInk = RgbaOf(246, 238, 214);
constexpr Rgba kInkDim = RgbaOf(170, 164, 148);
constexpr Rgba kShadow = RgbaOf(0, 0, 0, 90);
constexpr Rgba kFrame = RgbaOf(222, 196, 132);
constexpr Rgba kButton = RgbaOf(205, 132, 48);
constexpr Rgba kButtonHover = RgbaOf(226, 156, 66);
constexpr Rgba kButtonPressed = RgbaOf(150, 92, 30);
constexpr Rgba kButtonOff = RgbaOf(92, 90, 84);
constexpr Rgba kFocus = RgbaOf(255, 244, 170);
constexpr Rgba kTitle = RgbaOf(240, 200, 100);
constexpr Rgba kGrass = RgbaOf(88, 128, 62);
constexpr Rgba kOffMap = RgbaOf(34, 44, 32);
constexpr Rgba kWater = RgbaOf(52, 112, 160);

Rgba FromColor(const Color& c) {
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return RgbaOf(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}
bool IsWhite(const Color& c) { return c.r >= 0.99f && c.g >= 0.99f && c.b >= 0.99f; }

std::uint32_t Hash(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// A screen's or window's backdrop colour: its own tint when it has one, else one of the
// game's panel colours, the same for the same picture every time.
Rgba BackdropColour(const Widget& w) {
  if (!IsWhite(w.color)) return FromColor(w.color);
  static constexpr Rgba kPanels[] = {RgbaOf(36, 62, 46), RgbaOf(58, 48, 36), RgbaOf(34, 54, 66),
                                     RgbaOf(62, 40, 44), RgbaOf(46, 58, 34)};
  const Rgba c = kPanels[Hash(w.picture) % (sizeof kPanels / sizeof kPanels[0])];
  return WithAlpha(c, static_cast<int>(std::clamp(w.color.a, 0.0f, 1.0f) * 240));
}

// About how wide `text` is at a size of 1, in bold: a little wider than the common
// sans-serif faces' own widths, so what is judged to fit does fit (digits, capitals and
// signs are wide, "i" and spaces narrow).
float RoughWidth(const std::string& text) {
  float width = 0;
  for (const unsigned char c : text) {
    if (c == '%' || c == 'm' || c == 'w' || c == 'M' || c == 'W') {
      width += 1.0f;
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '&' || c == '#') {
      width += 0.75f;
    } else if (c == ' ' || c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':' || c == '\'' || c == '!') {
      width += 0.35f;
    } else if (c == 'f' || c == 't' || c == 'r') {
      width += 0.5f;
    } else {
      width += 0.72f;
    }
  }
  return width;
}

// The widget's text, or the shorter form the game gives for it when the full one would not
// fit on one line at `size` (and would wrap or shrink).
const std::string& Fitting(const Widget& w, float width, float size) {
  const bool tooLong = RoughWidth(w.text) * size > width;
  return tooLong && !w.shortText.empty() ? w.shortText : w.text;
}

// A short text all in capitals: a screen's title.
bool IsTitle(const std::string& text) {
  if (text.size() < 3 || text.size() > 24) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == ' '; });
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A small glyph for art the game names: coins, diamonds, pause, attack, settings, sound.
bool DrawArtGlyph(DrawList& list, const std::string& picture, float cx, float cy, float s) {
  if (Contains(picture, "Coin") || Contains(picture, "Gold")) {
    list.Circle(cx, cy, s * 0.4f, RgbaOf(240, 196, 64), RgbaOf(150, 110, 20), 2);
    list.Circle(cx, cy, s * 0.24f, 0, RgbaOf(190, 140, 30), 1.5f);
    return true;
  }
  if (Contains(picture, "Diamond") || Contains(picture, "Gem")) {
    const float p[] = {cx, cy - s * 0.4f, cx + s * 0.36f, cy - s * 0.08f, cx, cy + s * 0.42f, cx - s * 0.36f, cy - s * 0.08f};
    list.Polygon(p, 4, RgbaOf(110, 210, 240), RgbaOf(30, 110, 150), 2);
    return true;
  }
  if (Contains(picture, "Pause")) {
    list.FillRect(cx - s * 0.25f, cy - s * 0.3f, s * 0.17f, s * 0.6f, kInk);
    list.FillRect(cx + s * 0.08f, cy - s * 0.3f, s * 0.17f, s * 0.6f, kInk);
    return true;
  }
  if (Contains(picture, "Attack")) {
    for (int i = -1; i <= 1; ++i) {
      list.Line(cx - s * 0.25f + i * s * 0.16f, cy - s * 0.32f, cx + s * 0.05f + i * s * 0.16f, cy + s * 0.32f,
                std::max(2.0f, s * 0.08f), kInk);
    }
    return true;
  }
  if (Contains(picture, "Setting")) {
    for (int i = 0; i < 8; ++i) {
      const float a = i * 45 * kRadians;
      list.Line(cx + std::cos(a) * s * 0.2f, cy + std::sin(a) * s * 0.2f, cx + std::cos(a) * s * 0.4f,
                cy + std::sin(a) * s * 0.4f, std::max(2.0f, s * 0.12f), kInk);
    }
    list.Circle(cx, cy, s * 0.26f, kInk);
    list.Circle(cx, cy, s * 0.1f, RgbaOf(60, 60, 60));
    return true;
  }
  if (Contains(picture, "Sound") || Contains(picture, "Music")) {
    const float p[] = {cx - s * 0.35f, cy - s * 0.12f, cx - s * 0.15f, cy - s * 0.12f, cx + s * 0.1f, cy - s * 0.35f,
                       cx + s * 0.1f, cy + s * 0.35f, cx - s * 0.15f, cy + s * 0.12f, cx - s * 0.35f, cy + s * 0.12f};
    list.Polygon(p, 6, kInk);
    list.Line(cx + s * 0.22f, cy - s * 0.15f, cx + s * 0.22f, cy + s * 0.15f, 2, kInk);
    return true;
  }
  return false;
}

// Whether a widget is drawn straight over the world: in play, with no panel drawn under its
// middle (the HUD's figures, not a window's or the timer's).
bool OverWorld(const view::View& view, int index) {
  if (!view.world.shown) return false;
  const Rect& r = view.widgets[static_cast<std::size_t>(index)].rect;
  const float x = r.x + r.width / 2, y = r.y + r.height / 2;
  for (int i = 0; i < index; ++i) {
    const Widget& w = view.widgets[static_cast<std::size_t>(i)];
    const PictureRole role = view::RoleOfPicture(w.picture);
    if (w.kind != WidgetKind::Panel || w.color.a <= 0.01f || (role != PictureRole::None && role != PictureRole::Backdrop)) continue;
    if (x >= w.rect.x && x < w.rect.x + w.rect.width && y >= w.rect.y && y < w.rect.y + w.rect.height) return false;
  }
  return true;
}

// An animal's heading as one of kPictureHeadings steps round: a step of 1.4 degrees moves the
// tip of its nose by about a pixel at the world's scale.
constexpr int kPictureHeadings = 256;
constexpr float kHeadingStepDegrees = 360.0f / kPictureHeadings;
int HeadingStep(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  const int step = static_cast<int>(std::lround(degrees / kHeadingStepDegrees)) % kPictureHeadings;
  return step < 0 ? step + kPictureHeadings : step;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// An edge pointer, in px from its place along the way it points: the arrow's tip ahead, its
// back behind and its half width to each side, then its animal's icon further behind.
constexpr float kArrowTip = 16, kArrowBack = 8, kArrowHalf = 10, kIconBehind = 26, kIconSize = 22;
// How far a pointer reaches from its place, either way.
constexpr float kPointerReach = kIconBehind + kIconSize / 2 + 1;

// The arrow of an edge pointer at `at` pointing along `out` (a unit vector): its tip and the
// two corners of its back, as x, y pairs.
std::array<float, 6> ArrowAt(Vector2 at, Vector2 out) {
  return {at.x + out.x * kArrowTip, at.y + out.y * kArrowTip,
          at.x - out.x * kArrowBack - out.y * kArrowHalf, at.y - out.y * kArrowBack + out.x * kArrowHalf,
          at.x - out.x * kArrowBack + out.y * kArrowHalf, at.y - out.y * kArrowBack - out.x * kArrowHalf};
}

// The box of an edge pointer at `at` pointing along `out`: its arrow and its animal's icon.
Rect PointerBox(Vector2 at, Vector2 out) {
  const std::array<float, 6> arrow = ArrowAt(at, out);
  const float icon = kIconSize / 2 + 1;
  const float xs[] = {arrow[0], arrow[2], arrow[4], at.x - out.x * kIconBehind - icon, at.x - out.x * kIconBehind + icon};
  const float ys[] = {arrow[1], arrow[3], arrow[5], at.y - out.y * kIconBehind - icon, at.y - out.y * kIconBehind + icon};
  const auto [x0, x1] = std::minmax_element(std::begin(xs), std::end(xs));
  const auto [y0, y1] = std::minmax_element(std::begin(ys), std::end(ys));
  return {*x0, *y0, *x1 - *x0, *y1 - *y0};
}

void DrawLock(DrawList& list, float cx, float cy, float s) {
  list.RoundRect(cx - s * 0.3f, cy - s * 0.05f, s * 0.6f, s * 0.45f, s * 0.06f, RgbaOf(60, 56, 52), kFrame, 2);
  list.Circle(cx, cy - s * 0.12f, s * 0.2f, 0, kFrame, std::max(2.0f, s * 0.08f));
  list.Circle(cx, cy + s * 0.14f, s * 0.06f, kFrame);
}

void DrawMark(DrawList& list, const Rect& r) {
  list.RoundRect(r.x, r.y, r.width, r.height, std::min(r.height, r.width) * 0.3f, RgbaOf(255, 220, 110, 70), kFocus, 2);
  const float s = std::min(r.width, r.height);
  const float cx = r.x + r.width - s * 0.5f, cy = r.y + r.height * 0.5f;
  const float p[] = {cx - s * 0.28f, cy, cx - s * 0.08f, cy + s * 0.22f, cx + s * 0.3f, cy - s * 0.25f};
  for (int i = 0; i < 2; ++i) list.Line(p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3], std::max(2.0f, s * 0.12f), kFocus);
}

}  // namespace

void Painter::WorldRadii(float width, float height, float& radiusX, float& radiusZ) {
  radiusX = kWorldWidthMetres / 2;
  radiusZ = width > 0 ? radiusX * height / width : radiusX;
}

Rect Painter::ToScreen(const Rect& r) const {
  const float sx = width_ / view::kCanvasWidth, sy = height_ / view::kCanvasHeight;
  return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
}

Vector2 Painter::ToCanvas(Vector2 px) const {
  return {width_ > 0 ? px.x * view::kCanvasWidth / width_ : 0,
          height_ > 0 ? px.y * view::kCanvasHeight / height_ : 0};
}

Rect Painter::LabelBox(const Rect& r) const {
  // On a small screen a one-row label is shorter than its text: its box grows about its
  // centre and stays inside the canvas, so a label on the top or bottom row is not cut.
  Rect box = r;
  const float need = TextSize(r.height) * 1.2f;
  if (box.height < need) {
    box.y = std::clamp(box.y - (need - box.height) / 2, 0.0f, std::max(0.0f, height_ - need));
    box.height = need;
  }
  return box;
}

Rect Painter::TitleBox(const Rect& r) const {
  // A title in capitals ("MARROWFEN") stands out: larger, bold, in gold, rising above its
  // one-row box rather than into the row below.
  const float row = height_ / view::kCanvasHeight;
  return {r.x, r.y + r.height - row * 1.7f, r.width, row * 1.7f};
}

float Painter::TextSize(float boxHeight) const {
  // A canvas row is a line of text; never below what a phone reads comfortably.
  const float row = height_ / view::kCanvasHeight;
  return std::clamp(std::min(boxHeight * 0.8f, row * 1.2f), 13.0f, 30.0f);
}

void Painter::Paint(const view::View& view, float width, float height, const Overlay& overlay,
                    DrawList& list) {
  SetSurface(width, height);
  list.Clear();
  adClose_ = {};
  edgePointers_.clear();
  // The world covers the whole surface; elsewhere the game's dark green lies under it all.
  if (!view.world.shown || !overlay.notice.empty()) list.FillRect(0, 0, width, height, RgbaOf(20, 36, 26));
  if (!overlay.notice.empty()) {
    list.Text(overlay.notice, 16, 0, width - 32, height, 20, kInk, Align::Centre, true);
    return;
  }
  PlaceAds(view, overlay);
  if (view.world.shown) PaintWorld(view, list);
  const bool radar = view.world.shown && view.world.radar.shown;
  for (std::size_t i = 0; i < view.widgets.size(); ++i) {
    if (view.ShowsKeyHint(static_cast<int>(i), overlay.keysAreInput)) PaintWidget(view, static_cast<int>(i), overlay, list);
    // In its frame's place in the drawing order, so a window over the HUD dims it too.
    if (radar && view::RoleOfPicture(view.widgets[i].picture) == PictureRole::RadarFrame) {
      PaintRadar(view.world.radar, list);
    }
  }
  if (overlay.stick) {
    const int light = overlay.stickLive ? 140 : 50;
    list.Circle(overlay.stickCentre.x, overlay.stickCentre.y, overlay.stickRadius, RgbaOf(0, 0, 0, 70),
                RgbaOf(255, 255, 255, light), 3);
    list.Circle(overlay.stickKnob.x, overlay.stickKnob.y, overlay.stickRadius * 0.42f, RgbaOf(255, 255, 255, light),
                RgbaOf(40, 40, 40, 120), 2);
  }
  PaintAds(overlay, list);
  // Over everything, ads too: what the game says to the player is never hidden.
  PaintMessages(view, list);
}

void Painter::PaintWorld(const view::View& view, DrawList& list) {
  const view::World& world = view.world;
  const float ppm = world.radiusX > 0 ? width_ / (2 * world.radiusX) : 10;
  const float cx = width_ / 2, cy = height_ / 2;
  const float px = world.player.position.x, pz = world.player.position.z;
  auto sx = [&](float x) { return cx + (x - px) * ppm; };
  auto sy = [&](float z) { return cy - (z - pz) * ppm; };

  const float left = std::max(0.0f, sx(world.minX)), right = std::min(width_, sx(world.maxX));
  const float top = std::max(0.0f, sy(world.maxZ)), bottom = std::min(height_, sy(world.minZ));
  if (left > 0 || top > 0 || right < width_ || bottom < height_) list.FillRect(0, 0, width_, height_, kOffMap);
  if (right > left && bottom > top) list.FillRect(left, top, right - left, bottom - top, kGrass);
  for (const view::WaterArea& w : world.water) {
    const float x0 = sx(w.minX), x1 = sx(w.maxX), y0 = sy(w.maxZ), y1 = sy(w.minZ);
    list.FillRect(x0, y0, x1 - x0, y1 - y0, kWater);
    list.Line(x0, y0, x1, y0, 2, RgbaOf(150, 200, 230, 150));
    list.Line(x0, y1, x1, y1, 2, RgbaOf(150, 200, 230, 150));
  }
  ShapeBatches& shapes = shapes_;
  for (const view::GroundFeature& g : world.ground) {
    const float x = sx(g.x), y = sy(g.z);
    switch (g.kind) {
      case view::GroundKind::Grass:
        shapes.Line(x - ppm * 0.25f, y + ppm * 0.2f, x - ppm * 0.1f, y - ppm * 0.3f, 1.5f, RgbaOf(120, 168, 80));
        shapes.Line(x + ppm * 0.05f, y + ppm * 0.2f, x + ppm * 0.2f, y - ppm * 0.25f, 1.5f, RgbaOf(120, 168, 80));
        break;
      case view::GroundKind::Stone:
        shapes.Ellipse(x, y, ppm * 0.45f, ppm * 0.3f, 0.3f, RgbaOf(140, 138, 128));
        break;
      case view::GroundKind::Tree:
        shapes.Circle(x + ppm * 0.2f, y + ppm * 0.25f, ppm * 0.9f, kShadow);
        trees_.push_back({x, y});
        break;
      case view::GroundKind::Water:
        shapes.Ellipse(x, y, ppm * 0.7f, ppm * 0.4f, 0, WithAlpha(kWater, 200));
        break;
    }
  }
  shapes.Flush(list);
  // Crowns over their shadows, a lighter top over the crown.
  for (const Vector2& t : trees_) shapes.Circle(t.x, t.y, ppm * 0.85f, RgbaOf(40, 88, 44));
  shapes.Flush(list);
  for (const Vector2& t : trees_) shapes.Circle(t.x - ppm * 0.2f, t.y - ppm * 0.2f, ppm * 0.45f, RgbaOf(64, 116, 58));
  shapes.Flush(list);
  trees_.clear();
  // The map's edge.
  const float ex0 = sx(world.minX), ex1 = sx(world.maxX), ey0 = sy(world.maxZ), ey1 = sy(world.minZ);
  list.Line(ex0, ey0, ex1, ey0, 3, kFrame);
  list.Line(ex0, ey1, ex1, ey1, 3, kFrame);
  list.Line(ex0, ey0, ex0, ey1, 3, kFrame);
  list.Line(ex1, ey0, ex1, ey1, 3, kFrame);

  const float length = std::max(14.0f, ppm * 2.2f);
  // Rings and pointers mark the few targets of a mission; in survival everything is prey.
  const bool fewTargets = world.targets.size() <= kMarkedTargets;
  auto inSight = [&](float x, float y) { return x >= -length && x <= width_ + length && y >= -length && y <= height_ + length; };
  if (fewTargets) {
    for (const view::Animal& a : world.animals) {
      const float x = sx(a.position.x), y = sy(a.position.z);
      if (a.target && !a.dead && inSight(x, y)) list.Circle(x, y, length * 0.75f, 0, RgbaOf(255, 80, 60, 200), 2);
    }
  }
  // Each animal a picture of its kind at its heading, one of kPictureHeadings ways round:
  // the page draws each such picture once and copies it from then on.
  for (const view::Animal& a : world.animals) {
    const float x = sx(a.position.x), y = sy(a.position.z);
    if (!inSight(x, y)) continue;
    const int way = HeadingStep(a.heading);
    list.BeginPicture(PictureKey(PictureKind::Animal, a.kind, way, a.dead ? 1 : 0), FloatBits(length), x, y);
    DrawAnimalFromAbove(list, a.kind, 0, 0, length, static_cast<float>(way) * kHeadingStepDegrees, a.dead);
    list.EndPicture();
  }
  for (const view::Animal& a : world.animals) {
    const float x = sx(a.position.x), y = sy(a.position.z);
    if (a.dead || a.fullHealth <= 0 || !inSight(x, y)) continue;
    const float share = std::clamp(a.health / a.fullHealth, 0.0f, 1.0f);
    const float bx = x - length / 2, by = y - length * 0.8f;
    // The dark track shows only where the bar has run down: under a full bar it is hidden.
    if (share < 1) shapes.Line(bx, by, bx + length, by, 4, RgbaOf(0, 0, 0, 160));
    if (share > 0) {
      shapes.Line(bx, by, bx + length * share, by, 4,
                  share > 0.5f ? RgbaOf(110, 210, 90) : share > 0.25f ? RgbaOf(240, 190, 60) : RgbaOf(230, 70, 50));
    }
  }
  shapes.Flush(list);
  // The player's animal, in the middle, in its kind's look, set apart from the hunted ones by
  // its ring and its heading (none once it has left the world).
  if (world.player.present) {
    const float a = world.player.heading * kRadians;
    const float fx = std::sin(a), fy = -std::cos(a);
    list.Circle(cx, cy, length * 0.7f, RgbaOf(255, 230, 120, 60), kFocus, 2);
    DrawAnimalFromAbove(list, world.player.kind, cx, cy, length, world.player.heading, false);
    const float tip[] = {cx + fx * length * 1.1f, cy + fy * length * 1.1f,
                         cx + fx * length * 0.75f - fy * length * 0.2f, cy + fy * length * 0.75f + fx * length * 0.2f,
                         cx + fx * length * 0.75f + fy * length * 0.2f, cy + fy * length * 0.75f - fx * length * 0.2f};
    list.Polygon(tip, 3, kFocus, RgbaOf(60, 40, 10), 1);
    if (world.player.sinceSwing >= 0 && world.player.sinceSwing < kSwingSeconds) {
      // A swing: three claw marks slashing across the ground ahead, fading as it ends.
      const float fade = 1 - static_cast<float>(world.player.sinceSwing / kSwingSeconds);
      const Rgba claw = RgbaOf(255, 250, 235, static_cast<int>(90 + 165 * fade));
      const float ahead = length * 1.35f, half = length * 0.32f;
      for (int i = -1; i <= 1; ++i) {
        const float side = static_cast<float>(i) * length * 0.22f;
        const float mx = cx + fx * ahead - fy * side, my = cy + fy * ahead + fx * side;
        list.Line(mx - fx * half + fy * half * 0.6f, my - fy * half - fx * half * 0.6f, mx + fx * half - fy * half * 0.6f,
                  my + fy * half + fx * half * 0.6f, std::max(2.0f, length * 0.09f), claw);
      }
    }
  }

  // Targets out of sight: an arrow at the edge pointing to each, moved in along its line
  // from the middle until it hides none of the HUD.
  for (const view::Animal& t : world.targets) {
    if (t.dead || !fewTargets) continue;
    const float dx = sx(t.position.x) - cx, dy = sy(t.position.z) - cy;
    if (std::abs(dx) < cx - 10 && std::abs(dy) < cy - 10) continue;
    const float k = std::min((cx - 28) / std::max(1e-3f, std::abs(dx)), (cy - 28) / std::max(1e-3f, std::abs(dy)));
    const float d = std::hypot(dx, dy), ux = dx / d, uy = dy / d;
    const Vector2 at = ClearPointerPlace({cx + dx * k, cy + dy * k}, {-ux, -uy}, kPointerReach);
    list.Polygon(ArrowAt(at, {ux, uy}).data(), 3, RgbaOf(255, 90, 60, 230), RgbaOf(40, 10, 0), 1.5f);
    DrawAnimalIcon(list, t.kind, at.x - ux * kIconBehind, at.y - uy * kIconBehind, kIconSize);
    edgePointers_.push_back(PointerBox(at, {ux, uy}));
  }
}

Vector2 Painter::ClearPointerPlace(Vector2 edge, Vector2 towards, float size) const {
  const float cx = width_ / 2, cy = height_ / 2;
  // As far as the player's own ring: past it the pointer would point at the player.
  const float room = std::hypot(edge.x - cx, edge.y - cy) - size * 2;
  const Vector2 out{-towards.x, -towards.y};
  for (float moved = 0; moved <= room; moved += 4) {
    const Vector2 at{edge.x + towards.x * moved, edge.y + towards.y * moved};
    const Rect box = PointerBox(at, out);
    if (std::none_of(keepClear_.begin(), keepClear_.end(), [&](const Rect& r) { return Overlap(box, r); })) return at;
  }
  return edge;  // nowhere clear: at the edge, as it always was
}

void Painter::PaintWidget(const view::View& view, int index, const Overlay& overlay, DrawList& list) const {
  const Widget& w = view.widgets[static_cast<std::size_t>(index)];
  if (w.captionOfParent || w.inRadar) return;
  const Rect r = ToScreen(w.rect);
  if (r.width <= 0 || r.height <= 0) return;
  const PictureRole role = view::RoleOfPicture(w.picture);
  const float textSize = TextSize(r.height);
  // The touch stick stands in for the direction controls.
  if (overlay.stick && (w.name == "btnUp" || w.name == "btnDown" || w.name == "btnLeft" || w.name == "btnRight")) return;

  switch (w.kind) {
    case WidgetKind::Panel: {
      if (w.color.a <= 0.01f) return;  // clear: catches touches, draws nothing
      switch (role) {
        case PictureRole::Backdrop: {
          const bool fullScreen = w.rect.width >= view::kCanvasWidth - 0.5f && w.rect.height >= view::kCanvasHeight - 0.5f;
          if (fullScreen) {
            list.FillRect(r.x, r.y, r.width, r.height, BackdropColour(w));
            // The splash's emblem: a gazelle over the title.
            if (w.picture.rfind("Splash_", 0) == 0) {
              list.Circle(r.x + r.width / 2, r.y + r.height * 0.25f, r.height * 0.16f, RgbaOf(255, 255, 255, 16), kFrame, 2);
              DrawAnimalIcon(list, kSplashAnimal, r.x + r.width / 2, r.y + r.height * 0.25f, r.height * 0.26f);
            }
          } else {
            list.RoundRect(r.x + 4, r.y + 5, r.width, r.height, 12, kShadow);
            list.RoundRect(r.x, r.y, r.width, r.height, 12, BackdropColour(w), kFrame, 3);
          }
          return;
        }
        case PictureRole::Mark:
          DrawMark(list, r);
          return;
        case PictureRole::Lock:
          DrawLock(list, r.x + r.width / 2, r.y + r.height / 2, std::min(r.width, r.height));
          return;
        case PictureRole::AnimalIcon: {
          const float s = std::min(r.width, r.height * 1.4f);
          list.RoundRect(r.x, r.y, r.width, r.height, 8, RgbaOf(255, 255, 255, 26), RgbaOf(255, 255, 255, 60), 1);
          DrawAnimalIcon(list, view::AnimalKindOfPicture(w.picture), r.x + r.width / 2, r.y + r.height / 2, s);
          return;
        }
        case PictureRole::None:
          if (IsWhite(w.color)) {
            // A plain image: a soft panel, so grouped items read as a group.
            list.RoundRect(r.x, r.y, r.width, r.height, 8, RgbaOf(255, 255, 255, 18));
          } else {
            list.RoundRect(r.x, r.y, r.width, r.height, 6, FromColor(w.color));
          }
          return;
        default:
          if (w.fill < 1) {
            list.RoundRect(r.x, r.y, r.width, r.height, 6, RgbaOf(0, 0, 0, 80));
            list.RoundRect(r.x, r.y + r.height * (1 - w.fill), r.width, r.height * w.fill, 6, WithAlpha(kFrame, 160));
          }
          DrawArtGlyph(list, w.picture, r.x + r.width / 2, r.y + r.height / 2, std::min(r.width, r.height * 1.6f));
          return;
      }
    }
    case WidgetKind::Label: {
      if (IsTitle(w.text)) {
        const Rect box = TitleBox(r);
        list.Text(w.text, box.x, box.y, box.width, box.height, box.height * 1.6f / 1.7f, kTitle, Align::Centre, true);
        return;
      }
      const Rect box = LabelBox(r);
      list.Text(Fitting(w, r.width, textSize), box.x, box.y, box.width, box.height, textSize,
                IsWhite(w.color) ? kInk : FromColor(w.color), Align::Centre, false, OverWorld(view, index));
      return;
    }
    case WidgetKind::Button: {
      const bool hover = overlay.hover == index && w.usable;
      Rgba fill = !w.interactable ? kButtonOff : w.pressed ? kButtonPressed : hover ? kButtonHover : kButton;
      if (role == PictureRole::Mark) fill = RgbaOf(230, 190, 80);
      const float radius = std::min(r.height * 0.35f, 14.0f);
      const float sink = w.pressed ? 2 : 0;
      const bool round = w.name == "btnAttack";
      if (round) {
        const float s = std::min(r.width, r.height) / 2;
        list.Circle(r.x + r.width / 2 + 3, r.y + r.height / 2 + 4, s, kShadow);
        list.Circle(r.x + r.width / 2, r.y + r.height / 2 + sink, s, WithAlpha(fill, 220), w.focused ? kFocus : RgbaOf(90, 50, 10), w.focused ? 4 : 2);
      } else {
        list.RoundRect(r.x + 2, r.y + 4, r.width, r.height, radius, kShadow);
        list.RoundRect(r.x, r.y + sink, r.width, r.height, radius, fill, w.focused ? kFocus : RgbaOf(90, 50, 10),
                       w.focused ? 4 : 2);
      }
      if (w.fill < 1 && round) {
        // A cool-down on a round button: dimmed, with a ring filling round it as it cools.
        const float s = std::min(r.width, r.height) / 2, x = r.x + r.width / 2, y = r.y + r.height / 2 + sink;
        list.Circle(x, y, s, RgbaOf(0, 0, 0, 110));
        constexpr int kSteps = 32;
        const int steps = static_cast<int>(std::ceil(kSteps * std::clamp(w.fill, 0.0f, 1.0f)));
        for (int i = 0; i < steps; ++i) {
          const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
          const float a1 = 2 * std::numbers::pi_v<float> * std::min(w.fill, static_cast<float>(i + 1) / kSteps);
          list.Line(x + std::sin(a0) * (s - 3), y - std::cos(a0) * (s - 3), x + std::sin(a1) * (s - 3),
                    y - std::cos(a1) * (s - 3), 4, kFocus);
        }
      } else if (w.fill < 1) {
        // A cool-down: the part still to fill is dimmed.
        list.RoundRect(r.x, r.y + sink, r.width, r.height * (1 - w.fill), radius, RgbaOf(0, 0, 0, 110));
      }
      const float glyph = std::min(r.width, r.height);
      bool drewGlyph = false;
      if (w.text.empty() && role == PictureRole::AnimalIcon) {
        DrawAnimalIcon(list, view::AnimalKindOfPicture(w.picture), r.x + r.width / 2, r.y + r.height / 2 + sink, glyph);
        drewGlyph = true;
      } else if (w.text.empty()) {
        drewGlyph = DrawArtGlyph(list, w.picture, r.x + r.width / 2, r.y + r.height / 2 + sink, glyph * 0.8f);
      }
      if (!drewGlyph) {
        // A round button's caption stays inside its circle.
        const float room = round ? std::min(r.width, r.height) - 6 : r.width - 8;
        list.Text(Fitting(w, room, textSize), r.x + (r.width - room) / 2, r.y + sink, room, r.height, textSize,
                  w.interactable ? kInk : kInkDim, Align::Centre, true);
      }
      return;
    }
    case WidgetKind::Slider:
    case WidgetKind::Bar: {
      const float range = w.maxValue - w.minValue;
      const float share = w.kind == WidgetKind::Bar ? std::clamp(w.fill, 0.0f, 1.0f)
                          : range > 0 ? std::clamp((w.value - w.minValue) / range, 0.0f, 1.0f) : 0;
      const float th = w.kind == WidgetKind::Bar ? std::max(6.0f, r.height * 0.6f) : std::max(6.0f, r.height * 0.3f);
      const float ty = r.y + (r.height - th) / 2;
      list.RoundRect(r.x, ty, r.width, th, th / 2, RgbaOf(0, 0, 0, 120), RgbaOf(255, 255, 255, 60), 1);
      // Health turns from green to red as it runs out; progress (experience, loading) only
      // grows, so it keeps one colour rather than look like a danger while it is low.
      const bool health = w.kind == WidgetKind::Bar && Contains(w.name, "ealth");
      const Rgba filled = !health ? RgbaOf(236, 180, 80)
                          : share > 0.5f ? RgbaOf(110, 200, 90)
                          : share > 0.25f ? RgbaOf(240, 190, 60)
                                          : RgbaOf(230, 70, 50);
      if (share > 0) list.RoundRect(r.x, ty, r.width * share, th, th / 2, filled);
      if (w.kind == WidgetKind::Slider) {
        const float knob = std::max(8.0f, r.height * 0.45f);
        const bool hover = overlay.hover == index && w.usable;
        list.Circle(r.x + r.width * share, r.y + r.height / 2, knob, w.interactable ? (hover ? kFocus : kInk) : kInkDim,
                    w.focused ? kFocus : RgbaOf(90, 50, 10), w.focused ? 4 : 2);
      }
      return;
    }
  }
}

void Painter::PaintRadar(const view::Radar& radar, DrawList& list) const {
  const Rect r = ToScreen(radar.rect);
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  const float radius = std::min(r.width, r.height) / 2;
  list.Circle(cx, cy, radius, RgbaOf(10, 30, 16, 190), kFrame, 3);
  list.Circle(cx, cy, radius * 0.5f, 0, RgbaOf(255, 255, 255, 40), 1);
  // The panel is round on the canvas's own cells (twice as wide as tall, as a terminal's);
  // here it is a circle, so the markers' places are squeezed onto it the same way.
  const float kx = r.width > 0 ? 2 * radius / r.width : 1, ky = r.height > 0 ? 2 * radius / r.height : 1;
  const float markerRadius = std::max(4.0f, radius * 0.09f);
  for (const view::RadarMarker& m : radar.markers) {
    const Rect p = ToScreen({m.centre.x, m.centre.y, 0, 0});
    const Rect at{cx + (p.x - cx) * kx, cy + (p.y - cy) * ky, 0, 0};
    const int alpha = static_cast<int>(255 * std::clamp(m.opacity, 0.2f, 1.0f));
    list.BeginPicture(PictureKey(PictureKind::RadarMarker, m.kind, alpha, 0), FloatBits(markerRadius), at.x, at.y);
    list.Circle(0, 0, markerRadius, WithAlpha(AnimalColour(m.kind), alpha), RgbaOf(20, 10, 0, 200), 1);
    list.EndPicture();
  }
  const float a = radar.arrowHeading * kRadians, s = std::max(6.0f, radius * 0.16f);
  const float fx = std::sin(a), fy = -std::cos(a);
  const float p[] = {cx + fx * s, cy + fy * s, cx - fx * s * 0.7f - fy * s * 0.6f, cy - fy * s * 0.7f + fx * s * 0.6f,
                     cx - fx * s * 0.7f + fy * s * 0.6f, cy - fy * s * 0.7f - fx * s * 0.6f};
  list.Polygon(p, 3, kFocus, RgbaOf(60, 40, 10), 1);
}

void Painter::PaintMessages(const view::View& view, DrawList& list) const {
  const float line = std::clamp(height_ / 24, 18.0f, 30.0f);
  float y = height_ - line * 1.3f * static_cast<float>(view.messages.size()) - line * 0.4f;
  for (const view::Message& m : view.messages) {
    // Fades out over its last second.
    const int alpha = static_cast<int>(255 * std::clamp(static_cast<float>(5.0 - m.age), 0.0f, 1.0f));
    const float w = std::min(width_ * 0.6f, 26.0f * line);
    list.RoundRect(width_ / 2 - w / 2, y, w, line * 1.15f, line * 0.4f, RgbaOf(10, 16, 12, alpha * 200 / 255));
    list.Text(m.text, width_ / 2 - w / 2 + 8, y, w - 16, line * 1.15f, line * 0.7f, WithAlpha(kInk, alpha),
              Align::Centre, true);
    y += line * 1.3f;
  }
}

void Painter::PlaceAds(const view::View& view, const Overlay& overlay) {
  adBanner_ = adRectangle_ = {};
  keepClear_.clear();
  // What the ads and the world's edge pointers keep clear of (the view's rule for ads, shared
  // with the terminal); nothing to place on a screen with neither.
  if (!overlay.banner && !overlay.rectangle && !view.world.shown) return;
  for (std::size_t i = 0; i < view.widgets.size(); ++i) {
    const int index = static_cast<int>(i);
    if (!view::MustStayInSight(view, index) || !view.ShowsKeyHint(index, overlay.keysAreInput)) continue;
    const Widget& w = view.widgets[i];
    const Rect r = ToScreen(w.rect);
    keepClear_.push_back(w.kind != WidgetKind::Label ? r : IsTitle(w.text) ? TitleBox(r) : LabelBox(r));
  }
  if (overlay.stick) {
    const float r = overlay.stickRadius;
    keepClear_.push_back({overlay.stickCentre.x - r, overlay.stickCentre.y - r, 2 * r, 2 * r});
  }
  if (overlay.banner) {
    // A phone banner's shape, 320 x 50, a little larger on a large screen; smaller where the
    // screen has no room for it.
    const float w = std::clamp(width_ * 0.3f, 320.0f, 468.0f), h = w * 50 / 320 * 0.8f;
    const Vector2 sizes[] = {{w, h}, {w * 0.75f, h * 0.75f}};
    if (const auto box = view::PlaceAd(view::AdFormat::Banner, width_, height_, sizes, keepClear_)) adBanner_ = *box;
  }
  if (overlay.rectangle) {
    // The phone's 300 x 250 box, smaller where the screen has no room for it.
    const float full = std::min(width_ * 0.28f, 300.0f);
    const float h = full * 250 / 300;
    const Vector2 sizes[] = {{full, h}, {full * 0.75f, h * 0.75f}, {full * 0.5f, h * 0.5f}};
    if (const auto box = view::PlaceAd(view::AdFormat::Rectangle, width_, height_, sizes, keepClear_, 4)) {
      adRectangle_ = *box;
    }
  }
  if (adBanner_.width > 0) keepClear_.push_back(adBanner_);
  if (adRectangle_.width > 0) keepClear_.push_back(adRectangle_);
}

void Painter::PaintAds(const Overlay& overlay, DrawList& list) {
  if (const Rect& box = adBanner_; box.width > 0) {
    list.FillRect(box.x, box.y, box.width, box.height, RgbaOf(236, 236, 240));
    list.Text("Ad · banner", box.x, box.y, box.width, box.height, box.height * 0.5f, RgbaOf(60, 60, 70),
              Align::Centre, true);
  }
  if (const Rect& box = adRectangle_; box.width > 0) {
    list.FillRect(box.x, box.y, box.width, box.height, RgbaOf(236, 236, 240));
    list.Text("Ad · medium rectangle", box.x, box.y, box.width, box.height, 14, RgbaOf(60, 60, 70),
              Align::Centre, true);
  }
  for (std::size_t i = 0; i < overlay.fullScreen.size(); ++i) {
    list.FillRect(0, 0, width_, height_, RgbaOf(24, 24, 30, 250));
    list.RoundRect(width_ * 0.15f, height_ * 0.2f, width_ * 0.7f, height_ * 0.6f, 16, RgbaOf(240, 240, 246));
    list.Text("Ad", width_ * 0.15f, height_ * 0.24f, width_ * 0.7f, height_ * 0.12f, 28, RgbaOf(120, 120, 130),
              Align::Centre, true);
    list.Text(overlay.fullScreen[i], width_ * 0.18f, height_ * 0.38f, width_ * 0.64f, height_ * 0.24f, 22,
              RgbaOf(40, 40, 50), Align::Centre, true);
    const float s = std::clamp(height_ * 0.09f, 36.0f, 56.0f);
    adClose_ = {width_ - s - 12, 12, s, s};
    list.Circle(adClose_.x + s / 2, adClose_.y + s / 2, s / 2, RgbaOf(250, 250, 250), RgbaOf(80, 80, 90), 2);
    list.Line(adClose_.x + s * 0.32f, adClose_.y + s * 0.32f, adClose_.x + s * 0.68f, adClose_.y + s * 0.68f, 3, RgbaOf(40, 40, 50));
    list.Line(adClose_.x + s * 0.68f, adClose_.y + s * 0.32f, adClose_.x + s * 0.32f, adClose_.y + s * 0.68f, 3, RgbaOf(40, 40, 50));
    list.Text("Close", adClose_.x - 70, adClose_.y, 64, s, 16, RgbaOf(230, 230, 236), Align::Right, true);
  }
}

}  // namespace mf::web

/*
 * Turns an animal's kind number into draw-list shapes, either as a side-on icon or as a figure
 * seen from above. Both views take their colours and proportions from one table indexed by kind,
 * and a number outside it gets neutral colours and a fallback shape. The icon is recorded as a
 * reusable picture about the origin, keyed by kind and size, while the view from above goes
 * straight into the list at its final place. In both, later shapes cover earlier ones, so the
 * order of the calls is part of the drawing.
 */
#include "hosts/web/animal_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace mf::web {
namespace {

// The kinds in the catalogue's order: Buffalo, Cheetah, Elephant, Hippo, Lion, Rhino, Zebra,
// White lion, Tiger, Hyena, Gazelle, Giraffe.
struct Look {
  Rgba body;
  Rgba mark;      // stripes, spots, mane, horns
  float height;   // body height over length, side on
  float neck;     // neck length, share of the body length
  float legs;     // leg length, share of the body height
  // Selects the one extra detail drawn over the common silhouette; proportions alone make the rest
  // of the difference.
  enum Feature { None, Horns, Mane, Stripes, Spots, Trunk, Tusk, Ears } feature;
};

// The row number is the kind, so a row inserted in the middle would change the look of every kind
// after it.
constexpr Look kLooks[] = {
    {RgbaOf(74, 58, 50), RgbaOf(215, 205, 190), 0.55f, 0.05f, 0.55f, Look::Horns},     // Buffalo
    {RgbaOf(219, 170, 72), RgbaOf(60, 42, 24), 0.34f, 0.12f, 0.95f, Look::Spots},      // Cheetah
    {RgbaOf(140, 140, 146), RgbaOf(238, 232, 214), 0.7f, 0.02f, 0.6f, Look::Trunk},    // Elephant
    {RgbaOf(130, 104, 118), RgbaOf(190, 150, 160), 0.5f, 0.02f, 0.3f, Look::Ears},     // Hippo
    {RgbaOf(205, 152, 72), RgbaOf(126, 72, 30), 0.45f, 0.08f, 0.7f, Look::Mane},       // Lion
    {RgbaOf(120, 118, 110), RgbaOf(228, 222, 200), 0.55f, 0.03f, 0.5f, Look::Tusk},    // Rhino
    {RgbaOf(240, 240, 236), RgbaOf(30, 30, 30), 0.45f, 0.18f, 0.85f, Look::Stripes},   // Zebra
    {RgbaOf(236, 228, 210), RgbaOf(196, 180, 150), 0.45f, 0.08f, 0.7f, Look::Mane},    // White lion
    {RgbaOf(226, 122, 40), RgbaOf(34, 24, 20), 0.4f, 0.08f, 0.7f, Look::Stripes},      // Tiger
    {RgbaOf(150, 126, 92), RgbaOf(70, 54, 40), 0.45f, 0.1f, 0.75f, Look::Spots},       // Hyena
    {RgbaOf(196, 140, 84), RgbaOf(250, 240, 225), 0.36f, 0.25f, 1.1f, Look::Horns},    // Gazelle
    {RgbaOf(230, 180, 90), RgbaOf(140, 84, 40), 0.4f, 0.9f, 1.4f, Look::Spots},        // Giraffe
};
constexpr int kKinds = sizeof kLooks / sizeof kLooks[0];

// Null for any kind outside the table, negative ones included; callers must handle it.
const Look* LookOf(int kind) { return kind >= 0 && kind < kKinds ? &kLooks[kind] : nullptr; }

constexpr float kRadians = std::numbers::pi_v<float> / 180;

// Draws facing right with y growing downwards, so negative y offsets go up. Everything scales with
// `size`, apart from a few minimum widths that keep small icons readable.
void DrawIconShapes(DrawList& list, int kind, float x, float y, float size) {
  const Look* look = LookOf(kind);
  const Rgba outline = RgbaOf(24, 20, 16, 200);
  if (!look) {
    // A paw: a pad and four toes.
    list.Circle(x, y + size * 0.12f, size * 0.22f, RgbaOf(200, 180, 150), outline);
    for (int i = 0; i < 4; ++i) {
      // The toes sit at -135, -105, -75 and -45 degrees, a fan above the pad because negative
      // angles point up.
      const float a = (-135 + i * 30) * kRadians;
      list.Circle(x + std::cos(a) * size * 0.3f, y + std::sin(a) * size * 0.3f + size * 0.05f,
                  size * 0.09f, RgbaOf(200, 180, 150), outline);
    }
    return;
  }
  // Fit body + neck + head + legs in the box.
  const float total = 1.0f + look->neck * 0.6f + 0.3f;
  // A longer neck leaves less of the width for the body. The giraffe's total is 1.84, so its body
  // length is about 0.57 of the size.
  const float length = size * 0.8f / total * 1.3f;
  const float bodyH = length * look->height;
  const float legH = bodyH * look->legs;
  const float neckRise = look->neck * length;
  const float fullH = bodyH + legH + neckRise * 0.9f + bodyH * 0.4f;
  // Only ever shrinks. The giraffe would stand about 1.09 sizes tall and is scaled by 0.78 to
  // reach 0.85, while the cheetah, at about 0.69, keeps its size.
  const float scale = std::min(1.0f, size * 0.85f / fullH);
  const float L = length * scale, H = bodyH * scale, legs = legH * scale, rise = neckRise * scale;
  // Shifted left to make room for the head on the right.
  const float bodyX = x - L * 0.12f;
  // A long neck pushes the body down and long legs push it up, keeping the whole figure near the
  // middle of the box.
  const float bodyY = y + (rise * 0.9f + H * 0.4f - legs) * 0.5f - H * 0.1f;
  const float legW = std::max(1.5f, L * 0.07f);
  // Legs: two front, two back.
  for (float at : {-0.38f, -0.26f, 0.26f, 0.38f}) {
    // Legs start at the body's middle line; the body ellipse is painted later and hides their
    // tops.
    list.Line(bodyX + at * L, bodyY, bodyX + at * L, bodyY + H * 0.5f + legs, legW, look->body);
  }
  // Tail.
  list.Line(bodyX - L * 0.5f, bodyY - H * 0.1f, bodyX - L * 0.62f, bodyY + H * 0.35f, legW * 0.6f, look->body);
  list.Ellipse(bodyX, bodyY, L * 0.5f, H * 0.5f, 0, look->body);
  // Neck and head.
  const float headX = bodyX + L * 0.5f + L * 0.08f + look->neck * L * 0.25f;
  const float headY = bodyY - H * 0.25f - rise;
  list.Line(bodyX + L * 0.38f, bodyY - H * 0.1f, headX - L * 0.05f, headY + H * 0.1f,
            std::max(2.0f, H * 0.45f), look->body);
  // The trunked kind gets a larger head, and the details below scale with it.
  const float headR = std::max(2.0f, H * (look->feature == Look::Trunk ? 0.42f : 0.3f));
  list.Ellipse(headX, headY, headR * 1.2f, headR * 0.85f, 0, look->body);
  list.Circle(headX + headR * 0.3f, headY - headR * 0.25f, std::max(0.8f, headR * 0.14f), RgbaOf(20, 16, 12));
  switch (look->feature) {
    case Look::Horns:
      list.Line(headX - headR * 0.2f, headY - headR * 0.6f, headX - headR * 0.9f, headY - headR * 1.9f,
                std::max(1.2f, headR * 0.25f), look->mark);
      list.Line(headX + headR * 0.1f, headY - headR * 0.6f, headX - headR * 0.3f, headY - headR * 2.0f,
                std::max(1.2f, headR * 0.25f), look->mark);
      break;
    case Look::Mane:
      // The mane disc covers the head already drawn, so a slightly smaller face and the eye are
      // painted again on top.
      list.Circle(headX - headR * 0.5f, headY + headR * 0.1f, headR * 1.15f, look->mark);
      list.Ellipse(headX + headR * 0.2f, headY, headR * 1.0f, headR * 0.8f, 0, look->body);
      list.Circle(headX + headR * 0.5f, headY - headR * 0.25f, std::max(0.8f, headR * 0.14f), RgbaOf(20, 16, 12));
      break;
    case Look::Stripes:
      for (int i = -3; i <= 3; ++i) {
        // Seven stripes 0.12 of the length apart reach 0.36 either side of the middle, short of
        // the body's half length of 0.5.
        const float sx = bodyX + i * L * 0.12f;
        list.Line(sx, bodyY - H * 0.42f, sx + L * 0.04f, bodyY + H * 0.3f, std::max(1.0f, L * 0.035f), look->mark);
      }
      break;
    case Look::Spots:
      for (int i = 0; i < 7; ++i) {
        // Integer division splits the spots into a row of four and a row of three, the second
        // moved by half a gap: offsets run from -0.3 to 0.3 of the length, then from -0.2 to 0.2.
        const float sx = bodyX + (i % 4 - 1.5f) * L * 0.2f + (i / 4) * L * 0.1f;
        const float sy = bodyY + ((i / 4) - 0.5f) * H * 0.35f;
        list.Circle(sx, sy, std::max(0.8f, H * 0.09f), look->mark);
      }
      break;
    case Look::Trunk:
      list.Line(headX + headR * 0.9f, headY + headR * 0.2f, headX + headR * 1.3f, headY + headR * 1.8f,
                std::max(1.5f, headR * 0.35f), look->body);
      list.Line(headX + headR * 0.6f, headY + headR * 0.5f, headX + headR * 1.2f, headY + headR * 0.9f,
                std::max(1.0f, headR * 0.15f), look->mark);
      // The ear is an ellipse in the marking colour with a smaller body-coloured one over it,
      // which leaves a rim.
      list.Ellipse(headX - headR * 0.6f, headY + headR * 0.1f, headR * 0.7f, headR * 0.9f, 0, look->mark);
      list.Ellipse(headX - headR * 0.55f, headY + headR * 0.1f, headR * 0.55f, headR * 0.75f, 0, look->body);
      break;
    case Look::Tusk:
      list.Line(headX + headR * 0.9f, headY - headR * 0.1f, headX + headR * 1.4f, headY - headR * 1.0f,
                std::max(1.5f, headR * 0.3f), look->mark);
      break;
    case Look::Ears:
      list.Circle(headX - headR * 0.3f, headY - headR * 0.8f, headR * 0.3f, look->mark);
      break;
    case Look::None:
      break;
  }
}

}  // namespace

Rgba AnimalColour(int kind) {
  const Look* look = LookOf(kind);
  return look ? look->body : RgbaOf(180, 160, 130);
}

std::uint32_t PictureKey(PictureKind picture, int kind, int figure, int flag) {
  // Packs picture, kind, figure and flag from the top bits down: the icon of kind 4 is 0x03050000.
  // Adding one gives kind -1 its own value, 0. Kinds wrap beyond 8 bits and figures beyond 15, so
  // larger values would share keys.
  return static_cast<std::uint32_t>(picture) << 24 | (static_cast<std::uint32_t>(kind + 1) & 0xffu) << 16 |
         (static_cast<std::uint32_t>(figure) & 0x7fffu) << 1 | (static_cast<std::uint32_t>(flag) & 1u);
}

std::uint32_t FloatBits(float f) {
  // Copies the exact bits without breaking aliasing rules, so sizes that differ even slightly get
  // separate pictures.
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

void DrawAnimalIcon(DrawList& list, int kind, float x, float y, float size) {
  // The position goes only to BeginPicture and the shapes are drawn about (0, 0), so one drawing
  // serves every place. Anything else that changes the shapes must also enter the keys. No other
  // picture may be open here.
  list.BeginPicture(PictureKey(PictureKind::AnimalIcon, kind, 0, 0), FloatBits(size), x, y);
  DrawIconShapes(list, kind, 0, 0, size);
  list.EndPicture();
}

void DrawAnimalFromAbove(DrawList& list, int kind, float x, float y, float length, float heading, bool dead) {
  const Look* look = LookOf(kind);
  Rgba body = look ? look->body : RgbaOf(180, 160, 130);
  Rgba mark = look ? look->mark : RgbaOf(120, 100, 80);
  if (dead) {
    // Death replaces the colours of every kind, but the proportions and the band still come from
    // its look.
    body = WithAlpha(RgbaOf(110, 100, 92), 220);
    mark = WithAlpha(RgbaOf(80, 70, 64), 220);
    heading += 90;  // lying across its way
  }
  const float a = heading * kRadians;
  // Heading 0 gives (0, -1), up the screen, and 90 gives (1, 0), to the right.
  const float fx = std::sin(a), fy = -std::cos(a);  // forward on screen
  // Stockier kinds are wider: the elephant's 0.7 gives 0.49 of the length, the cheetah's 0.34
  // about 0.38.
  const float width = length * (look ? 0.28f + look->height * 0.3f : 0.4f);
  // The long radius is the vertical one, so turning by the heading angle alone points the body
  // forward.
  list.Ellipse(x, y, width * 0.5f, length * 0.42f, a, body);
  // Head ahead of the body, a tail behind.
  list.Circle(x + fx * length * 0.45f, y + fy * length * 0.45f, width * 0.32f, body);
  list.Line(x - fx * length * 0.4f, y - fy * length * 0.4f, x - fx * length * 0.6f, y - fy * length * 0.6f,
            std::max(1.0f, std::round(width * 0.1f)), body);
  // The band runs along (-fy, fx), a quarter turn from forward, and so lies across the back at any
  // heading.
  if (look && (look->feature == Look::Stripes || look->feature == Look::Spots || look->feature == Look::Mane)) {
    // A band of its marking across the back, so kinds of one colour differ.
    list.Line(x - fy * width * 0.35f, y + fx * width * 0.35f, x + fy * width * 0.35f, y - fx * width * 0.35f,
              std::max(1.0f, std::round(length * 0.08f)), mark);
  }
}

}  // namespace mf::web

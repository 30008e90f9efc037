#pragma once

#include <cstdint>

#include "hosts/web/draw_list.h"

namespace mf::web {

// Each animal kind's look, drawn with our own shapes: its colour and a silhouette seen from
// the side (icons, portraits) or from above (the world).
Rgba AnimalColour(int kind);

// The kind's silhouette, side on, facing right, fitted in a box of `size` px centred at
// (x, y). An unknown kind draws a plain paw. As a picture the page keeps (one drawing for
// every icon of that kind and size).
void DrawAnimalIcon(DrawList& list, int kind, float x, float y, float size);

// The animal from above at (x, y), `length` px nose to tail, heading in degrees on screen
// (0 up, clockwise): a body, a head, a tail and for some kinds a band of their marking. A
// body (dead) is drawn across its way, greyed.
void DrawAnimalFromAbove(DrawList& list, int kind, float x, float y, float length, float heading, bool dead);

// The pictures the page keeps (DrawList::BeginPicture) are told apart by their keys: what
// the picture is, the animal kind, a small figure of its own (a heading step, an opacity)
// and a flag; the second key is the picture's size, as a float's bits.
enum class PictureKind : std::uint32_t { Animal = 1, RadarMarker = 2, AnimalIcon = 3 };
std::uint32_t PictureKey(PictureKind picture, int kind, int figure, int flag);
std::uint32_t FloatBits(float f);

}  // namespace mf::web

#pragma once

#include "hosts/web/draw_list.h"

namespace mf::web {

// Each animal kind's look, drawn with our own shapes: its colour and a silhouette seen from
// the side (icons, portraits) or from above (the world).
Rgba AnimalColour(int kind);

// The kind's silhouette, side on, facing right, fitted in a box of `size` px centred at
// (x, y). An unknown kind draws a plain paw.
void DrawAnimalIcon(DrawList& list, int kind, float x, float y, float size);

// The animal from above at (x, y), `length` px nose to tail, heading in degrees on screen
// (0 up, clockwise), into batches (a crowd is drawn a few paths in all). A body (dead) is
// drawn across its way, greyed.
void DrawAnimalFromAbove(ShapeBatches& shapes, int kind, float x, float y, float length, float heading,
                         bool dead);

}  // namespace mf::web

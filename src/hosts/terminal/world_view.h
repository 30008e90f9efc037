#pragma once

#include "hosts/terminal/char_grid.h"

namespace mf {
class Engine;
}

namespace mf::terminal {

// World units one cell covers. A terminal cell is about twice as tall as it is wide, so a
// row spans twice the distance of a column and the view keeps its proportions.
struct WorldScale {
  float unitsPerColumn = 1;
  float unitsPerRow = 2;
};

// Draws the world from above into `panel` of `grid`: the x axis to the right, the z axis
// up the screen, centred on the active object named "Player" (else on the origin). Each
// world object shows as the first letter of its name; a parent covers its children, and the
// player covers everything. A world object is an active object that is no part of the UI
// (no rect, no widget, no UI object above or below it) and that stands somewhere other than
// the origin, where managers and containers sit; the player is always drawn.
void DrawWorld(const Engine& engine, CharGrid& grid, const CellRect& panel, WorldScale scale = {});

}  // namespace mf::terminal

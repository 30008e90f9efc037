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

// Draws the world from above into `panel` of `grid`, centred on the player's animal: the x
// axis to the right, the z axis (north) up the screen. Each hunted animal shows as its
// kind's letter and colour (see animal_looks.h) with a three-cell health bar under it; a
// body shows as the lower-case letter, dimmed, without a bar. The player's animal is an
// arrow pointing its heading (^ > v <) and covers everything. Without a player's animal in
// the world (the menus show one only as a model under their camera) nothing is drawn.
void DrawWorld(const Engine& engine, CharGrid& grid, const CellRect& panel, WorldScale scale = {});

}  // namespace mf::terminal

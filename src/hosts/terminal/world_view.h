#pragma once

#include <vector>

#include "hosts/terminal/char_grid.h"
#include "hosts/view/view.h"

namespace mf::terminal {

// World units one cell covers. A terminal cell is about twice as tall as it is wide, so a
// row spans twice the distance of a column and the view keeps its proportions.
struct WorldScale {
  float unitsPerColumn = 1;
  float unitsPerRow = 2;
};

// A cell of the world that must stay visible over the HUD: an animal, the player, a pointer
// to a target off the screen.
struct WorldGlyph {
  int col = 0, row = 0;
  char ch = ' ';
  CellStyle style = CellStyle::Normal;
};

// Draws `world` from above into `panel` of `grid`, centred on the player's animal: the x
// axis to the right, the z axis (north) up the screen.
//   ground    grass '"', stones '.', trees '&', puddles and the river '~';
//   the edge  '#' along the last cells of the map, blank beyond it;
//   animals   the kind's letter and colour (see animal_looks.h) with a three-cell health
//             bar under it; a body is the lower-case letter, dimmed, without a bar;
//   you       an arrow pointing your heading (^ > v <), over everything;
//   targets   a target of the hunt outside the panel shows as an arrow at the panel's edge,
//             pointing its way, with its letter beside it.
// Returns the glyphs that DrawOnTop paints again over the UI. Nothing is drawn (and nothing
// returned) when the world is not shown (the menus).
std::vector<WorldGlyph> DrawWorld(const view::World& world, CharGrid& grid, const CellRect& panel,
                                  WorldScale scale = {});

// Paints `glyphs` again over the UI drawn since, except where a window, panel or control
// (`solid`) covers them: the HUD's plain text never hides the world's animals.
void DrawOnTop(const std::vector<WorldGlyph>& glyphs, CharGrid& grid, const std::vector<CellRect>& solid);

}  // namespace mf::terminal

/*
 * Draws the world around the player into a rectangle of a character grid, with the player's cell
 * at its middle. Terrain goes down first, then animals, pointers to targets out of view and the
 * player, so a later layer wins a shared cell. Letters and arrows are also recorded as they are
 * drawn. The recorded list is returned so that, once other things have been painted on the grid, a
 * second pass can put those glyphs back wherever no solid rectangle covers them.
 */
#include "hosts/terminal/world_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "hosts/terminal/animal_looks.h"

namespace mf::terminal {

namespace {

constexpr int kBarCells = 3;

struct Cell {
  int col, row;
};

class WorldPainter {
 public:
  WorldPainter(const view::World& world, CharGrid& grid, const CellRect& panel, WorldScale scale)
      : world_(world), grid_(grid), panel_(panel), scale_(scale), centre_(world.player.position) {}

  // Columns grow with x but rows shrink as z grows, since row 0 is at the top. With 2 units per
  // column, a point 5 units to the right rounds from 2.5 to 3 columns right of the middle. The
  // result may lie outside the panel, which Pointer relies on.
  Cell At(Vector3 p) const {
    return {panel_.col + panel_.width / 2 + static_cast<int>(std::lround((p.x - centre_.x) / scale_.unitsPerColumn)),
            panel_.row + panel_.height / 2 - static_cast<int>(std::lround((p.z - centre_.z) / scale_.unitsPerRow))};
  }
  // The world point at the middle of a cell.
  void WorldOf(int col, int row, float& x, float& z) const {
    x = centre_.x + static_cast<float>(col - (panel_.col + panel_.width / 2)) * scale_.unitsPerColumn;
    z = centre_.z - static_cast<float>(row - (panel_.row + panel_.height / 2)) * scale_.unitsPerRow;
  }

  void Set(Cell c, char ch, CellStyle style) {
    if (panel_.Contains(c.col, c.row)) grid_.Set(c.col, c.row, ch, style);
  }
  // Unlike Set, this also records the cell for DrawOnTop; ground and health bars go through Set
  // and are not restored.
  void Glyph(Cell c, char ch, CellStyle style) {
    if (!panel_.Contains(c.col, c.row)) return;
    grid_.Set(c.col, c.row, ch, style);
    glyphs_.push_back({c.col, c.row, ch, style});
  }

  // Water and the map's edge, cell by cell.
  void Land() {
    for (int row = panel_.row; row < panel_.bottom(); ++row) {
      for (int col = panel_.col; col < panel_.right(); ++col) {
        float x, z;
        WorldOf(col, row, x, z);
        if (!world_.OnMap(x, z)) {
          grid_.Set(col, row, ' ');
          continue;
        }
        // An on-map cell is edge when a point one cell away in any of the four directions is off
        // the map, so the outline stays one cell thick at any scale.
        const bool edge = !world_.OnMap(x - scale_.unitsPerColumn, z) || !world_.OnMap(x + scale_.unitsPerColumn, z) ||
                          !world_.OnMap(x, z - scale_.unitsPerRow) || !world_.OnMap(x, z + scale_.unitsPerRow);
        if (edge) {
          grid_.Set(col, row, '#', CellStyle::Dim);
          continue;
        }
        for (const view::WaterArea& w : world_.water) {
          if (w.Contains(x, z)) {
            grid_.Set(col, row, '~', CellStyle::Water);
            break;
          }
        }
      }
    }
  }

  void Ground(const view::GroundFeature& g) {
    const Cell c = At({g.x, 0, g.z});
    // Only blank cells take a feature, so water, the map's edge and earlier features keep theirs.
    if (!panel_.Contains(c.col, c.row) || grid_.At(c.col, c.row) != ' ') return;
    switch (g.kind) {
      case view::GroundKind::Grass: Set(c, '"', CellStyle::Ground); break;
      case view::GroundKind::Stone: Set(c, '.', CellStyle::Stone); break;
      case view::GroundKind::Tree: Set(c, '&', CellStyle::Ground); break;
      case view::GroundKind::Water: Set(c, '~', CellStyle::Water); break;
    }
  }

  void Animal(const view::Animal& animal) {
    const AnimalLook look = LookOfKind(animal.kind);
    const Cell c = At(animal.position);
    if (animal.dead) {
      Glyph(c, static_cast<char>(std::tolower(static_cast<unsigned char>(look.letter))), CellStyle::Dead);
      return;
    }
    Glyph(c, look.letter, look.style);
    // Without a full health there is no share to divide out, so the letter stands alone.
    if (animal.fullHealth <= 0) return;
    const float share = std::clamp(animal.health / animal.fullHealth, 0.0f, 1.0f);
    // Rounded up so that any health left shows at least one cell: 50 of 100 gives 1.5, drawn as 2
    // of 3.
    const int filled = std::clamp(static_cast<int>(std::ceil(share * kBarCells)), 0, kBarCells);
    const CellStyle barStyle = share <= 0.34f ? CellStyle::Low : CellStyle::Accent;
    for (int i = 0; i < kBarCells; ++i) {
      const Cell b{c.col - kBarCells / 2 + i, c.row + 1};
      // The bar never hides an animal standing just below.
      if (panel_.Contains(b.col, b.row) && std::isalpha(static_cast<unsigned char>(grid_.At(b.col, b.row)))) continue;
      Set(b, i < filled ? '=' : '-', i < filled ? barStyle : CellStyle::Dim);
    }
  }

  // A target beyond the panel: an arrow on the panel's edge on the line from the player to
  // it, with its letter on the inside.
  void Pointer(const view::Animal& target) {
    const Cell at = At(target.position);
    if (panel_.Contains(at.col, at.row)) return;
    const Cell mid = At(centre_);
    const double dx = at.col - mid.col, dy = at.row - mid.row;
    const double hx = panel_.width / 2.0 - 1, hy = panel_.height / 2.0 - 1;
    // The smaller ratio is the border met first; 1e9 rules out an axis with no offset. In a 40 by
    // 20 panel, hx is 19 and hy 9, so a target 38 columns and 6 rows away gives t = 0.5 and an
    // arrow 19 columns and 3 rows from the middle.
    const double t = std::min(dx != 0 ? hx / std::abs(dx) : 1e9, dy != 0 ? hy / std::abs(dy) : 1e9);
    Cell edge{mid.col + static_cast<int>(std::lround(dx * t)), mid.row + static_cast<int>(std::lround(dy * t))};
    edge.col = std::clamp(edge.col, panel_.col, panel_.right() - 1);
    edge.row = std::clamp(edge.row, panel_.row, panel_.bottom() - 1);
    const bool sideways = std::abs(dx) * hy >= std::abs(dy) * hx;
    char arrow;
    Cell letter = edge;
    if (sideways) {
      arrow = dx > 0 ? '>' : '<';
      letter.col += dx > 0 ? -1 : 1;
    } else {
      arrow = dy > 0 ? 'v' : '^';
      letter.row += dy > 0 ? -1 : 1;
    }
    const AnimalLook look = LookOfKind(target.kind);
    Glyph(edge, arrow, look.style);
    Glyph(letter, look.letter, look.style);
  }

  void Player() { Glyph(At(centre_), ArrowOf(world_.player.heading), CellStyle::Player); }

  // Moves the list out, so it is called once, after the last glyph.
  std::vector<WorldGlyph> TakeGlyphs() { return std::move(glyphs_); }

 private:
  const view::World& world_;
  CharGrid& grid_;
  CellRect panel_;
  WorldScale scale_;
  Vector3 centre_;
  std::vector<WorldGlyph> glyphs_;
};

}  // namespace

std::vector<WorldGlyph> DrawWorld(const view::World& world, CharGrid& grid, const CellRect& panel, WorldScale scale) {
  if (!world.shown) return {};
  WorldPainter painter(world, grid, panel, scale);
  painter.Land();
  for (const view::GroundFeature& g : world.ground) painter.Ground(g);
  for (const view::Animal& a : world.animals) painter.Animal(a);  // bodies come first
  for (const view::Animal& t : world.targets) painter.Pointer(t);
  if (world.player.present) painter.Player();
  return painter.TakeGlyphs();
}

void DrawOnTop(const std::vector<WorldGlyph>& glyphs, CharGrid& grid, const std::vector<CellRect>& solid) {
  // Keeps the recorded order, so the player still wins a cell shared with an animal.
  for (const WorldGlyph& g : glyphs) {
    const bool covered = std::any_of(solid.begin(), solid.end(), [&](const CellRect& r) { return r.Contains(g.col, g.row); });
    if (!covered) grid.Set(g.col, g.row, g.ch, g.style);
  }
}

}  // namespace mf::terminal

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mf::terminal {

// A rectangle of character cells: column, row, width, height.
struct CellRect {
  int col = 0, row = 0, width = 0, height = 0;

  int right() const { return col + width; }
  int bottom() const { return row + height; }
  bool Contains(int c, int r) const { return c >= col && c < right() && r >= row && r < bottom(); }
  friend bool operator==(CellRect, CellRect) = default;
};

// How a cell is shown; the terminal maps each to an attribute.
enum class CellStyle : char {
  Normal = ' ',
  Dim = 'd',     // disabled controls, light fills
  Accent = 'a',  // filled part of bars, world glyphs
  Focus = 'f',   // the focused control
  Status = 's',  // the status line
  Ad = 'A',      // ads, so they never pass for the game's own screens
  Player = 'p',  // the player's animal
  Dead = 'x',    // bodies
  Low = 'l',     // a health bar running out
  Ground = 'g',  // grass and trees
  Stone = 'k',   // stones on the ground
  Water = 'u',   // rivers and puddles
  // Animal kinds: a colour each where the terminal has colours, bold where it has none.
  Red = 'r',
  Yellow = 'y',
  Blue = 'b',
  Magenta = 'm',
  Cyan = 'c',
  White = 'w',
};

// A character grid of a fixed size, one byte a cell, with a style per cell. Writes outside
// the grid are clipped, so callers may draw partly off-screen.
class CharGrid {
 public:
  CharGrid() = default;
  // A grid of `width` x `height` spaces (negative sizes read as 0).
  CharGrid(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // One string a row, each exactly width() long (a copy: for tests and tools).
  std::vector<std::string> rows() const { return Split(chars_); }
  // The style of each cell, one string a row (chars of CellStyle).
  std::vector<std::string> styles() const { return Split(styles_); }

  // The cell's character and style; a blank Normal cell outside the grid.
  char At(int col, int row) const;
  CellStyle StyleAt(int col, int row) const;

  // Writes one cell; ignored outside the grid.
  void Set(int col, int row, char ch, CellStyle style = CellStyle::Normal);
  // Writes `text` from (col, row) rightwards, at most `maxWidth` cells (< 0: to the grid's
  // edge). Text is made printable first (see Printable).
  void Put(int col, int row, std::string_view text, int maxWidth = -1,
           CellStyle style = CellStyle::Normal);
  void Fill(CellRect rect, char ch, CellStyle style = CellStyle::Normal);
  // Copies `other` onto this grid with its top-left corner at (col, row).
  void Blit(const CharGrid& other, int col, int row);
  // Adds `count` blank rows at the bottom.
  void AddRows(int count);

  // Calls f(col, row) for every cell whose character or style differs from `before`'s (every
  // cell when the sizes differ), row by row: what a screen that shows `before` must redraw.
  // Unchanged rows cost one comparison each.
  template <class F>
  void ForEachChange(const CharGrid& before, F&& f) const;

  // One printable ASCII byte per character: control characters become spaces and each
  // multi-byte UTF-8 character becomes '?', so one byte is one cell on every terminal.
  static std::string Printable(std::string_view text);

 private:
  std::vector<std::string> Split(const std::string& cells) const;
  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(col);
  }

  int width_ = 0, height_ = 0;
  // Row after row, one byte a cell: one block each, so a new grid is two allocations.
  std::string chars_, styles_;
};

template <class F>
void CharGrid::ForEachChange(const CharGrid& before, F&& f) const {
  const bool same = before.width_ == width_ && before.height_ == height_;
  if (same && chars_ == before.chars_ && styles_ == before.styles_) return;
  const auto w = static_cast<std::size_t>(width_);
  for (int row = 0; row < height_; ++row) {
    const std::size_t start = Index(0, row);
    if (same && chars_.compare(start, w, before.chars_, start, w) == 0 &&
        styles_.compare(start, w, before.styles_, start, w) == 0) {
      continue;
    }
    for (int col = 0; col < width_; ++col) {
      const std::size_t i = start + static_cast<std::size_t>(col);
      if (!same || chars_[i] != before.chars_[i] || styles_[i] != before.styles_[i]) f(col, row);
    }
  }
}

}  // namespace mf::terminal

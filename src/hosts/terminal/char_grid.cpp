/*
 * Keeps a screen as two parallel strings, characters and style bytes, laid out row after row, so
 * one index from Index() addresses both. Single-cell reads and writes check the bounds themselves,
 * while the block operations first clip their rectangle and then replace whole runs within a row.
 * Text passes through Printable before it is stored, which keeps one byte equal to one cell.
 */
#include "hosts/terminal/char_grid.h"

#include <algorithm>

namespace mf::terminal {

CharGrid::CharGrid(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      chars_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), ' '),
      styles_(chars_.size(), static_cast<char>(CellStyle::Normal)) {}

std::vector<std::string> CharGrid::Split(const std::string& cells) const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(height_));
  for (int row = 0; row < height_; ++row) out.push_back(cells.substr(Index(0, row), static_cast<std::size_t>(width_)));
  return out;
}

char CharGrid::At(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return ' ';
  return chars_[Index(col, row)];
}

CellStyle CharGrid::StyleAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return CellStyle::Normal;
  return static_cast<CellStyle>(styles_[Index(col, row)]);
}

void CharGrid::Set(int col, int row, char ch, CellStyle style) {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return;
  chars_[Index(col, row)] = ch;
  styles_[Index(col, row)] = static_cast<char>(style);
}

void CharGrid::Put(int col, int row, std::string_view text, int maxWidth, CellStyle style) {
  const std::string shown = Printable(text);
  // A start right of the grid makes this limit negative, so the loop writes nothing. A negative
  // column still works, because Set drops the cells left of the edge: at column -2 the third
  // character lands in column 0.
  const int limit = maxWidth < 0 ? width_ - col : maxWidth;
  const int n = std::min(limit, static_cast<int>(shown.size()));
  for (int i = 0; i < n; ++i) Set(col + i, row, shown[static_cast<std::size_t>(i)], style);
}

void CharGrid::Fill(CellRect rect, char ch, CellStyle style) {
  const int left = std::max(0, rect.col), right = std::min(width_, rect.right());
  // Must come before the subtraction below, since a negative width cast to size_t would become a
  // huge count.
  if (left >= right) return;
  for (int r = std::max(0, rect.row); r < std::min(height_, rect.bottom()); ++r) {
    const std::size_t at = Index(left, r), n = static_cast<std::size_t>(right - left);
    chars_.replace(at, n, n, ch);
    styles_.replace(at, n, n, static_cast<char>(style));
  }
}

void CharGrid::Blit(const CharGrid& other, int col, int row) {
  const int left = std::max(0, col), right = std::min(width_, col + other.width_);
  if (left >= right) return;
  const auto n = static_cast<std::size_t>(right - left);
  for (int r = std::max(0, row); r < std::min(height_, row + other.height_); ++r) {
    // The clipped left edge is mapped back into the source: with col -3, left is 0 and copying
    // starts at source column 3.
    const std::size_t from = other.Index(left - col, r - row);
    chars_.replace(Index(left, r), n, other.chars_, from, n);
    styles_.replace(Index(left, r), n, other.styles_, from, n);
  }
}

void CharGrid::AddRows(int count) {
  if (count <= 0) return;
  height_ += count;
  // The width stays the same, so existing cells keep their index and the new blanks simply follow
  // the last row.
  chars_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), ' ');
  styles_.resize(chars_.size(), static_cast<char>(CellStyle::Normal));
}

std::string CharGrid::Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80) {
      // Lead bytes start a character; continuation bytes (10xxxxxx) add no cell.
      if ((b & 0xC0) != 0x80) out.push_back('?');
    } else if (b < 0x20 || b == 0x7F) {
      out.push_back(' ');
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

}  // namespace mf::terminal

#include "hosts/terminal/char_grid.h"

#include <algorithm>

namespace mf::terminal {

CharGrid::CharGrid(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      rows_(static_cast<std::size_t>(height_), std::string(static_cast<std::size_t>(width_), ' ')),
      styles_(static_cast<std::size_t>(height_),
              std::string(static_cast<std::size_t>(width_), static_cast<char>(CellStyle::Normal))) {}

char CharGrid::At(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return ' ';
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

CellStyle CharGrid::StyleAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return CellStyle::Normal;
  return static_cast<CellStyle>(styles_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
}

void CharGrid::Set(int col, int row, char ch, CellStyle style) {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return;
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = ch;
  styles_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = static_cast<char>(style);
}

void CharGrid::Put(int col, int row, std::string_view text, int maxWidth, CellStyle style) {
  const std::string shown = Printable(text);
  const int limit = maxWidth < 0 ? width_ - col : maxWidth;
  const int n = std::min(limit, static_cast<int>(shown.size()));
  for (int i = 0; i < n; ++i) Set(col + i, row, shown[static_cast<std::size_t>(i)], style);
}

void CharGrid::Fill(CellRect rect, char ch, CellStyle style) {
  for (int r = rect.row; r < rect.bottom(); ++r) {
    for (int c = rect.col; c < rect.right(); ++c) Set(c, r, ch, style);
  }
}

void CharGrid::Blit(const CharGrid& other, int col, int row) {
  for (int r = 0; r < other.height(); ++r) {
    for (int c = 0; c < other.width(); ++c) Set(col + c, row + r, other.At(c, r), other.StyleAt(c, r));
  }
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

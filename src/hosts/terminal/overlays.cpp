/*
 * Draws what lies over or replaces the normal screen: the notice for a small terminal, the help
 * box and the ad placeholders. TooSmallNotice returns a grid of its own, while the others paint
 * into the caller's grid and cover what is there, so they have to run after the content beneath
 * them. DrawBox is the shared frame. Ad positions come from the view's placement rule, with one
 * cell as one unit.
 */
#include "hosts/terminal/overlays.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "hosts/view/ad_places.h"

namespace mf::terminal {

namespace {

// Text wider than the grid starts at column 0 and is cut at the right edge. An odd spare column
// goes to the right: 5 characters in 10 columns start at column 2.
void PutCentred(CharGrid& grid, int row, std::string_view text, CellStyle style = CellStyle::Normal) {
  const int col = std::max(0, (grid.width() - static_cast<int>(text.size())) / 2);
  grid.Put(col, row, text, grid.width() - col, style);
}

}  // namespace

CharGrid TooSmallNotice(int width, int height) {
  CharGrid grid(width, height);
  const std::string head = "terminal too small:";
  const std::string size = std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) + " needed, now " +
                           std::to_string(width) + "x" + std::to_string(height);
  const std::string notice = head + " " + size;
  // One line where it fits, else two, each centred (and cut at the edge, at worst).
  std::vector<std::string> lines{notice};
  if (static_cast<int>(notice.size()) > width) lines = {head, size};
  const int top = std::max(0, (height - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) PutCentred(grid, top + static_cast<int>(i), lines[i]);
  return grid;
}

// The list is built once and returned by reference. DrawHelp relies on that when it takes begin()
// and end() from two separate calls, which must belong to the same vector.
const std::vector<std::string>& LegendLines() {
  static const std::vector<std::string> lines = {
      // Five lines, so keys and legend fit the help box at 80 x 24.
      "Hunt: ^ > v < is you, capitals are animals (L lion, Z zebra, G gazelle...),",
      "small letters are bodies; the bar under an animal is its health. An arrow",
      "and a letter at the screen's edge point to a target beyond it. Ground:",
      "\" grass . stone & tree ~ water # the map's edge. Radar: north is up.",
      "Menus: === or * marks the chosen tab or item; # or locked: not yours yet.",
  };
  return lines;
}

// right() and bottom() lie one past the box, hence the - 1 for its last column and row. The inside
// is blanked first, so nothing underneath shows through.
void DrawBox(CharGrid& grid, const CellRect& box, CellStyle frame) {
  if (box.width <= 0 || box.height <= 0) return;
  grid.Fill(box, ' ');
  // A box one cell thick has no room for two opposite edges, so it stays a blank area.
  if (box.width < 2 || box.height < 2) return;
  for (int c = box.col + 1; c < box.right() - 1; ++c) {
    grid.Set(c, box.row, '-', frame);
    grid.Set(c, box.bottom() - 1, '-', frame);
  }
  for (int r = box.row + 1; r < box.bottom() - 1; ++r) {
    grid.Set(box.col, r, '|', frame);
    grid.Set(box.right() - 1, r, '|', frame);
  }
  // The edge loops leave out the corners, which are set here.
  for (const auto& [c, r] : {std::pair{box.col, box.row}, std::pair{box.right() - 1, box.row},
                             std::pair{box.col, box.bottom() - 1}, std::pair{box.right() - 1, box.bottom() - 1}}) {
    grid.Set(c, r, '+', frame);
  }
}

void DrawHelp(CharGrid& grid, const std::vector<std::string>& keys) {
  std::vector<std::string> lines = keys;
  lines.emplace_back();
  lines.insert(lines.end(), LegendLines().begin(), LegendLines().end());
  int longest = 0;
  for (const auto& l : lines) longest = std::max(longest, static_cast<int>(l.size()));
  // The 4 extra columns are the frame and one blank on each side; the 4 extra rows are the same
  // above and below.
  const int w = std::min(grid.width(), longest + 4);
  // The 13 lines of KeyHelpLines, a blank and the 5 of the legend make 19, so the box is 23 rows
  // high and fits a 24-row terminal. A longer legend or more key rows would soon be cut.
  const int h = std::min(grid.height(), static_cast<int>(lines.size()) + 4);
  const CellRect box{(grid.width() - w) / 2, (grid.height() - h) / 2, w, h};
  DrawBox(grid, box, CellStyle::Accent);
  grid.Put(box.col + 2, box.row, " Keys ", w - 4, CellStyle::Accent);
  // Text starts on row 2 of the box and stops before the bottom frame. When the grid limits h to
  // 20, i runs to 16, so 17 lines show and the end of the legend is dropped.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) + 2 < h - 1; ++i) {
    grid.Put(box.col + 2, box.row + 2 + static_cast<int>(i), lines[i], w - 4);
  }
}

namespace {

// The first place for the first of `sizes` (cells) that covers none of `keepClear`, by the
// view's rule for ads; an empty rect for none.
CellRect Place(view::AdFormat format, const CharGrid& grid, std::initializer_list<std::pair<int, int>> sizes,
               const std::vector<CellRect>& keepClear) {
  std::vector<Vector2> wanted;
  for (const auto& [w, h] : sizes) wanted.push_back({static_cast<float>(w), static_cast<float>(h)});
  std::vector<Rect> clear;
  for (const CellRect& c : keepClear) {
    clear.push_back({static_cast<float>(c.col), static_cast<float>(c.row), static_cast<float>(c.width),
                     static_cast<float>(c.height)});
  }
  const auto place = view::PlaceAd(format, static_cast<float>(grid.width()), static_cast<float>(grid.height()), wanted, clear);
  // Callers test the width or height of the result, so a zero rect means this ad is left out.
  if (!place) return {};
  // The places lie on whole cells already, but for a centred one of odd room.
  return {static_cast<int>(place->x), static_cast<int>(place->y), static_cast<int>(place->width),
          static_cast<int>(place->height)};
}

// Text longer than the strip starts at its left edge and is cut to its width.
void AdStrip(CharGrid& grid, const CellRect& strip, std::string_view text) {
  grid.Fill(strip, ' ', CellStyle::Ad);
  const int n = static_cast<int>(text.size());
  grid.Put(strip.col + std::max(0, (strip.width - n) / 2), strip.row, text, strip.width, CellStyle::Ad);
}

}  // namespace

// The full-screen ad is drawn last because it has to cover the banner and the rectangle as well as
// the game.
void DrawAds(CharGrid& grid, const AdsOnScreen& ads, const std::vector<CellRect>& keepClear) {
  const int w = grid.width(), h = grid.height();
  if (ads.banner) {
    // A phone banner is about a tenth of the screen's height; one row here.
    const CellRect strip = Place(view::AdFormat::Banner, grid, {{w / 2, 1}, {w / 4, 1}}, keepClear);
    if (strip.width > 0) AdStrip(grid, strip, "Ad: banner");
  }
  if (ads.rectangle) {
    // At 80 x 24 this gives 16 x 4, with a 16 x 1 strip as the second choice. The minimum of 16 is
    // what the label needs: "Ad: rectangle" is 13 characters, placed 2 columns in and ending just
    // before the frame. The minimum of 3 rows leaves one row between the edges for it.
    const int bw = std::max(16, w / 5), bh = std::max(3, h / 5);
    const CellRect box = Place(view::AdFormat::Rectangle, grid, {{bw, bh}, {bw, 1}}, keepClear);
    // One row cannot hold a frame and a label, so the second choice is drawn as a strip like the
    // banner.
    if (box.height > 1) {
      DrawBox(grid, box, CellStyle::Ad);
      grid.Put(box.col + 2, box.row + box.height / 2, "Ad: rectangle", box.width - 3, CellStyle::Ad);
    } else if (box.width > 0) {
      AdStrip(grid, box, "Ad: rectangle");
    }
  }
  if (!ads.fullScreen.empty()) {
    DrawBox(grid, {0, 0, w, h}, CellStyle::Ad);
    // Only the last entry of the list is shown, even when it holds several.
    const std::string& what = ads.fullScreen.back();
    PutCentred(grid, h / 2 - 1, "Advertisement: " + what, CellStyle::Ad);
    PutCentred(grid, h / 2 + 1, "Enter or Escape closes it");
  }
}

}  // namespace mf::terminal

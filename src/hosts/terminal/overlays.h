#pragma once

#include <string>
#include <vector>

#include "hosts/terminal/char_grid.h"

namespace mf::terminal {

// The smallest screen the game is laid out for.
inline constexpr int kMinWidth = 80;
inline constexpr int kMinHeight = 24;

// The notice shown instead of the game on a screen smaller than kMinWidth x kMinHeight:
// "terminal too small: 80x24 needed, now WxH", centred.
CharGrid TooSmallNotice(int width, int height);

// What the world view's symbols mean, one line each, as the help shows them under the keys.
const std::vector<std::string>& LegendLines();

// A framed box with a blank inside, drawn over whatever is there.
void DrawBox(CharGrid& grid, const CellRect& box, CellStyle frame = CellStyle::Normal);
// The help overlay, centred on `grid`: the lines of `keys` (see KeyHelpLines), then the
// legend.
void DrawHelp(CharGrid& grid, const std::vector<std::string>& keys);

// What the simulated ad services show, drawn where a phone would show it.
struct AdsOnScreen {
  bool banner = false;     // a banner strip along the top
  bool rectangle = false;  // a medium rectangle at the bottom left
  std::vector<std::string> fullScreen;  // full-screen content, bottom first
};
// The banner and the rectangle go where they cover none of `keepClear` (the cells of the
// screen's controls and figures, KeepClearCells), by the view's rule for ads
// (view::PlaceAd): the banner one row half the width (else a quarter), the rectangle a box
// (else one row); where no place is free it is not drawn. A full-screen ad covers everything.
void DrawAds(CharGrid& grid, const AdsOnScreen& ads, const std::vector<CellRect>& keepClear = {});

}  // namespace mf::terminal

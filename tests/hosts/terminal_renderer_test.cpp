/*
 * Puts widgets on a 120 x 40 canvas, renders them to a grid of characters and checks single cells,
 * whole rows and control rectangles. The widget tests go through RenderUi, which takes the engine
 * and a terminal size; the world and dialog tests build a view and hand it to the drawing
 * functions, and the ad test does both. A rendered layer does not follow later changes to the
 * engine, so a test that alters the scene renders again. Expected positions are canvas units
 * scaled by terminal size over canvas size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes.h"
#include "hosts/terminal/overlays.h"
#include "hosts/terminal/ui_renderer.h"
#include "hosts/terminal/world_view.h"
#include "hosts/view/view_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_stats.h"
#include "widget_test.h"

namespace mf {
namespace {

using terminal::CellRect;
using terminal::CharGrid;
using terminal::RenderUi;

class TerminalRendererTest : public testing::WidgetTest {
 protected:
  // Returns a copy, so a row can be taken from a layer that lives only within the calling
  // expression. `row` counts from 0 at the top and has to lie inside the grid, as it is not
  // checked here.
  static std::string Row(const terminal::UiLayer& layer, int row) {
    return layer.grid.rows()[static_cast<std::size_t>(row)];
  }
  static int Count(const std::string& haystack, const std::string& needle) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
  }
};

TEST_F(TerminalRendererTest, PlacesWidgetsAtTheirScaledRects) {
  // Text at canvas (12, 4), 10 wide, with a label beside it at (30, 4); a button at (60, 20),
  // 20 x 2.
  Label(Widget("txtTitle", {12, 4, 10, 1}), "Hello world");
  Label(Widget("txtNext", {30, 4, 4, 1}), "X");
  GameObject& play = Widget("btnPlay", {60, 20, 20, 2});
  play.AddComponent<Button>();
  Label(play, "Play");

  // A one-line label longer than its rect runs on, short of the next label on its row.
  struct Case {
    int width, height;
    int textCol, textRow, textWidth;
    CellRect button;
  };
  // At 60 x 20 everything halves: the text starts at column 12 / 2 = 6 and the next label at 30 /
  // 2 = 15. Column 14 stays blank between them, which leaves 14 - 6 = 8 characters, "Hello wo". At
  // the other two sizes the gap has room for all 11.
  const Case cases[] = {
      {120, 40, 12, 4, 11, {60, 20, 20, 2}},
      {60, 20, 6, 2, 8, {30, 10, 10, 1}},
      {240, 80, 24, 8, 11, {120, 40, 40, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto layer = RenderUi(engine(), c.width, c.height);
    ASSERT_EQ(layer.grid.width(), c.width);
    ASSERT_EQ(static_cast<int>(layer.grid.rows().size()), c.height);
    // The text starts at its corner and is clipped where the next label begins.
    const std::string clipped = std::string("Hello world").substr(0, static_cast<std::size_t>(c.textWidth));
    EXPECT_EQ(Row(layer, c.textRow).substr(static_cast<std::size_t>(c.textCol), clipped.size()), clipped);
    // The cells just before and after the text must be blank, so neither a shifted start nor a
    // character too many can pass.
    EXPECT_EQ(layer.grid.At(c.textCol + c.textWidth, c.textRow), ' ');
    EXPECT_EQ(layer.grid.At(c.textCol - 1, c.textRow), ' ');
    // The button's label is centred on its middle row, and its rect is the control's.
    ASSERT_EQ(layer.controls.size(), 1u);
    EXPECT_EQ(layer.controls[0].rect, c.button);
    // Halves round down, so an even height takes the upper of its two middle rows: 20 + (2 - 1) /
    // 2 = 20, and 40 + (4 - 1) / 2 = 41 at the large size. The caption is 8 wide, so at 120
    // columns it begins at 60 + (20 - 8) / 2 = 66.
    const int middle = c.button.row + (c.button.height - 1) / 2;
    const int col = c.button.col + (c.button.width - 8) / 2;
    EXPECT_EQ(Row(layer, middle).substr(static_cast<std::size_t>(col), 8), "[ Play ]");
  }
}

TEST_F(TerminalRendererTest, InactiveObjectsAreNotDrawn) {
  GameObject& hidden = Widget("btnHidden", {0, 0, 20, 1});
  hidden.AddComponent<Button>();
  Label(hidden, "Hidden");
  hidden.SetActive(false);
  GameObject& panel = Widget("Panel", {0, 10, 60, 10});
  panel.AddComponent<Image>();
  // The child itself stays active; switching off its panel must be enough to hide it.
  Label(Widget("txtInside", {2, 2, 20, 1}, &panel), "Inside");
  panel.SetActive(false);

  const auto layer = RenderUi(engine(), 120, 40);
  for (const std::string& row : layer.grid.rows()) EXPECT_EQ(row, std::string(120, ' '));
  EXPECT_TRUE(layer.controls.empty());
}

TEST_F(TerminalRendererTest, ButtonLabelsAndTheirDisabledLook) {
  struct Case {
    const char* what;
    bool ownText, childText, interactable;
    const char* expected;
  };
  const Case cases[] = {
      {"own text", true, false, true, "[ Go ]"},
      {"child text", false, true, true, "[ Go ]"},
      {"no text: blank, never the name", false, false, true, "[ ]"},
      {"not interactable", true, false, false, "( Go )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases put their button at the same rectangle, so the engine is restarted to keep an
    // earlier case's button off the row under test.
    testing::EngineTest::Restart();
    GameObject& button = Widget("btnGo", {0, 0, 30, 1});
    button.AddComponent<Button>().interactable = c.interactable;
    if (c.ownText) Label(button, "Go");
    if (c.childText) Label(Widget("Text", {0, 0, 30, 1}, &button), "Go");
    const std::string row = Row(RenderUi(engine(), 120, 40), 0);
    EXPECT_NE(row.find(c.expected), std::string::npos) << row;
    // The label's own Text is not drawn a second time over the button.
    EXPECT_EQ(Count(row, "Go"), c.ownText || c.childText ? 1 : 0) << row;
  }
}

TEST_F(TerminalRendererTest, ChildrenCoverParentsAndLaterSiblingsEarlierOnes) {
  GameObject& panel = Widget("Panel", {0, 0, 10, 1});
  Label(panel, "pppppppppp");
  Label(Widget("first", {0, 0, 4, 1}, &panel), "AAAA");
  Label(Widget("second", {0, 0, 2, 1}, &panel), "BB");
  // The panel writes ten p's, "first" overwrites columns 0 to 3, and "second" then overwrites
  // columns 0 and 1.
  EXPECT_EQ(Row(RenderUi(engine(), 120, 40), 0).substr(0, 10), "BBAApppppp");
}

TEST_F(TerminalRendererTest, FillAmountAndSliderValueShowAsBars) {
  GameObject& health = Widget("imgHealth", {0, 0, 10, 2});
  health.AddComponent<Image>().fillAmount = 0.3f;
  GameObject& volume = Widget("sldVolume", {0, 5, 20, 1});
  auto& slider = volume.AddComponent<Slider>();
  // The range is widened before the value is set, so 5 lies inside it and stands for one half.
  slider.maxValue = 10;
  slider.SetValue(5);

  // Taken before the second slider exists, so the control list checked at the end can hold
  // sldVolume alone.
  const auto layer = RenderUi(engine(), 120, 40);
  // Three tenths of 10 cells give three filled ones. The picture covers rows 0 and 1, and the bar
  // is expected on the lower.
  EXPECT_EQ(Row(layer, 1).substr(0, 10), "###-------");
  // A slider the player cannot move is a plain bar of its value.
  GameObject& shown = Widget("sldShown", {0, 8, 10, 1});
  auto& bar = shown.AddComponent<Slider>();
  bar.interactable = false;
  bar.SetValue(0.6f);
  EXPECT_EQ(Row(RenderUi(engine(), 120, 40), 8).substr(0, 10), "######----");
  // 20 cells: an 18-cell bar, a space and the value; the handle halfway along the track.
  EXPECT_EQ(Row(layer, 5).substr(0, 20), "[========O-------] 5");
  ASSERT_EQ(layer.controls.size(), 1u);
  // The track leaves out the brackets: the bar spans columns 0 to 17, the track columns 1 to 16,
  // and the handle stands at column 9.
  EXPECT_EQ(layer.controls[0].track, (CellRect{1, 5, 16, 1}));
}

TEST_F(TerminalRendererTest, WorldViewShowsAnimalsAroundThePlayer) {
  GameObject& player = engine().CreateGameObject("Player");
  player.AddComponent<AiTarget>();
  player.transform().SetPosition({10, 0, 20});
  player.transform().SetHeading(90);
  auto animal = [&](const char* name, int kind, Vector3 at) -> AiAgent& {
    GameObject& o = engine().CreateGameObject(name);
    o.transform().SetPosition(at);
    auto& agent = o.AddComponent<AiAgent>();
    agent.Apply(HuntedKindStatsFor(kind));
    // Set after Apply so that 30 stands whatever the kind's own stats say; the health bar expected
    // below is worked out from it.
    agent.fullHealth = 30;
    return agent;
  };
  animal("Animal_Zebra", 6, {13, 0, 24}).TakeDamage(10);  // 3 right, 4 north: 2 rows up
  animal("Animal_Gazelle", 10, {6, 0, 20}).Die();
  engine().CreateGameObject("Location0").transform().SetPosition({12, 0, 20});  // no animal: not drawn
  auto draw = [&] {
    // Both sides are odd, which gives the player a true centre cell at column 10, row 5. A column
    // is one unit of x and a row two units of z, north at the top, so the zebra at (13, 24) lands
    // on column 13, row 5 - 4 / 2 = 3.
    CharGrid grid(21, 11);
    const view::View v = view::BuildView(engine());
    terminal::DrawWorld(v.world, grid, {0, 0, 21, 11});
    return grid;
  };
  const CharGrid grid = draw();

  EXPECT_EQ(grid.At(10, 5), '>') << "the player's arrow points east";
  EXPECT_EQ(grid.At(13, 3), 'Z');
  // With 10 of 30 lost, 20 / 30 of three cells are filled. The bar is centred on the row under the
  // letter, at columns 12 to 14.
  EXPECT_EQ(grid.rows()[4].substr(12, 3), "==-") << "two thirds of its health";
  EXPECT_EQ(grid.At(6, 5), 'g') << "a body is the small letter";
  EXPECT_EQ(grid.StyleAt(6, 5), terminal::CellStyle::Dead);
  // Everything else is ground: grass, stones, trees and puddles, no letters.
  for (int row = 0; row < 11; ++row) {
    for (int col = 0; col < 21; ++col) {
      const char ch = grid.At(col, row);
      if (std::string(" \".~&").find(ch) != std::string::npos) continue;
      // Location0 would fall on column 12, row 5, which is not among the cells allowed a figure,
      // so drawing it would fail here.
      EXPECT_TRUE((row == 3 && col == 13) || (row == 4 && col >= 12 && col <= 14) || (row == 5 && (col == 10 || col == 6)))
          << "'" << ch << "' at " << col << "," << row;
    }
  }

  // Without a player's animal (the menus) the world is not drawn.
  engine().Destroy(&player);
  // A frame runs so that the removal has taken effect before the view is built again.
  Step();
  const CharGrid menu = draw();
  for (const std::string& row : menu.rows()) EXPECT_EQ(row, std::string(21, ' '));
}

TEST_F(TerminalRendererTest, AdsGoWhereTheyHideNoControlAndNoFigure) {
  // A title at the top centre, where the banner would go, and a figure at the bottom left,
  // where the rectangle would.
  Label(Widget("txtTitle", {50, 0, 20, 1}), "MARROWFEN");
  Label(Widget("txtCoins", {2, 38, 20, 1}), "Coins 2000");
  GameObject& play = Widget("btnPlay", {50, 20, 20, 3});
  play.AddComponent<Button>();
  Label(play, "Play");
  terminal::UiLayer layer = RenderUi(engine(), 80, 23);
  // Kept as a copy, since DrawAds writes into the layer's own grid and the cells are compared with
  // what stood there before.
  const CharGrid before = layer.grid;
  terminal::AdsOnScreen ads;
  ads.banner = ads.rectangle = true;
  const view::View v = view::BuildView(engine());
  const std::vector<CellRect> keep = terminal::KeepClearCells(v, layer);
  // The button's caption lies inside its control and adds no fourth rectangle.
  ASSERT_EQ(keep.size(), 3u) << "the two labels and the button";
  terminal::DrawAds(layer.grid, ads, keep);
  for (const CellRect& f : keep) {
    for (int r = f.row; r < f.bottom(); ++r) {
      for (int c = f.col; c < f.right(); ++c) EXPECT_EQ(layer.grid.At(c, r), before.At(c, r)) << c << "," << r;
    }
  }
  EXPECT_NE(Row(layer, 0).find("MARROWFEN"), std::string::npos);
  EXPECT_NE(Row(layer, 22).find("Ad: banner"), std::string::npos) << "at the bottom instead";
  int rectangles = 0;
  // The rectangle's place is left open: its caption has to turn up once on the whole screen, and
  // the cell comparison above covers what it may not hide.
  for (int r = 0; r < 23; ++r) rectangles += Count(Row(layer, r), "Ad: rectangle");
  EXPECT_EQ(rectangles, 1);

  // No room anywhere: neither is drawn.
  Label(Widget("txtAll", {0, 0, 120, 40}), std::string(2000, 'x'));
  // Both flags in `ads` are still set. The new label covers the canvas, and its 2000 characters
  // outnumber the 80 x 23 = 1840 cells, so the cells to keep clear leave no place for an ad.
  layer = RenderUi(engine(), 80, 23);
  terminal::DrawAds(layer.grid, ads, terminal::KeepClearCells(view::BuildView(engine()), layer));
  for (int r = 0; r < 23; ++r) EXPECT_EQ(Row(layer, r).find("Ad:"), std::string::npos) << r;
}

// Right and bottom edges are exclusive, so rectangles that only touch do not overlap: one over
// columns 0 to 9 has right() 10, and 10 < 10 fails against a neighbour starting at column 10.
bool Overlap(const CellRect& a, const CellRect& b) {
  return a.col < b.right() && b.col < a.right() && a.row < b.bottom() && b.row < a.bottom();
}

// The mission's dialog opens over the hunt with the radar beside it, at the smallest
// terminal and the usual large one: neither covers the other, and the mission's text is
// all there.
TEST_F(TerminalRendererTest, TheMissionsDialogLeavesTheRadarInSight) {
  RegisterGame(engine());
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
  // The frames after loading let the scene open its dialog before a view is taken.
  Step(2);
  for (const auto& [width, height] : {std::pair{80, 24}, std::pair{120, 40}}) {
    SCOPED_TRACE(::testing::Message() << width << "x" << height);
    const view::View v = view::BuildView(engine());
    ASSERT_TRUE(v.world.radar.shown);
    const view::Widget* dialog = v.Find("DailogCanvas");
    ASSERT_NE(dialog, nullptr);
    const terminal::UiLayer layer = terminal::PaintUi(v, CharGrid(width, height), nullptr);
    // `drawn` is indexed by a widget's position in the view, so the index has to come from the
    // same `v` that was painted.
    const CellRect drawn = layer.drawn[static_cast<std::size_t>(v.IndexOf(dialog->object.get()))];
    // The radar's rectangle is in canvas units and has to be scaled to cells before it can be
    // compared with the dialog's.
    const CellRect radar = terminal::ScaleRect(v.world.radar.rect, width, height);
    EXPECT_FALSE(Overlap(drawn, radar)) << "the dialog at " << drawn.col << "+" << drawn.width
                                        << " covers the radar at " << radar.col << "+" << radar.width;
    std::string screen;
    for (const std::string& row : layer.grid.rows()) screen += row + " ";
    // The text may wrap between these pieces but not inside one.
    for (const char* words : {"A lone gazelle grazes", "take your first", "trophy.", "[ Hunt ]"}) {
      EXPECT_NE(screen.find(words), std::string::npos) << words << " in\n" << screen;
    }
  }
}

}  // namespace
}  // namespace mf

#include "hosts/terminal/world_view.h"

#include <cmath>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf::terminal {

namespace {

constexpr const char* kPlayerName = "Player";

bool IsWidget(const GameObject& o) {
  return !(o.rect == Rect{}) || o.GetComponent<Text>() || o.GetComponent<Image>() ||
         o.GetComponent<Button>() || o.GetComponent<Slider>();
}

class WorldPainter {
 public:
  WorldPainter(CharGrid& grid, const CellRect& panel, WorldScale scale, Vector3 centre)
      : grid_(grid), panel_(panel), scale_(scale), centre_(centre) {}

  // Draws the subtree children first, so each object covers what hangs under it. Returns
  // whether the subtree holds any UI, which keeps its ancestors off the map too.
  bool Draw(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    bool ui = IsWidget(o);
    for (const auto& child : o.children()) ui = Draw(*child) || ui;
    if (ui || o.name() == kPlayerName) return ui;
    const Vector3 p = o.transform().position();
    if (p == Vector3{}) return false;
    Plot(o, p);
    return false;
  }

  void Plot(const GameObject& o, Vector3 p) {
    const int col = panel_.col + panel_.width / 2 +
                    static_cast<int>(std::lround((p.x - centre_.x) / scale_.unitsPerColumn));
    const int row = panel_.row + panel_.height / 2 -
                    static_cast<int>(std::lround((p.z - centre_.z) / scale_.unitsPerRow));
    if (!panel_.Contains(col, row)) return;
    const std::string glyph = CharGrid::Printable(o.name().substr(0, 1));
    grid_.Set(col, row, glyph.empty() ? '?' : glyph[0], CellStyle::Accent);
  }

 private:
  CharGrid& grid_;
  CellRect panel_;
  WorldScale scale_;
  Vector3 centre_;
};

}  // namespace

void DrawWorld(const Engine& engine, CharGrid& grid, const CellRect& panel, WorldScale scale) {
  const GameObject* player = engine.Find(kPlayerName);
  // A UI object named "Player" (a label, a portrait) is no place in the world.
  if (player && IsWidget(*player)) player = nullptr;
  WorldPainter painter(grid, panel, scale, player ? player->transform().position() : Vector3{});
  for (const GameObject* root : engine.Roots()) painter.Draw(*root);
  if (player) painter.Plot(*player, player->transform().position());
}

}  // namespace mf::terminal

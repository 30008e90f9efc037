#include "hosts/terminal/world_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/player_handler.h"
#include "hosts/terminal/animal_looks.h"
#include "platform/engine/engine.h"
#include "platform/packages/ai_agent.h"

namespace mf::terminal {

namespace {

constexpr int kBarCells = 3;

struct Cell {
  int col, row;
};

class WorldPainter {
 public:
  WorldPainter(CharGrid& grid, const CellRect& panel, WorldScale scale, Vector3 centre)
      : grid_(grid), panel_(panel), scale_(scale), centre_(centre) {}

  Cell At(Vector3 p) const {
    return {panel_.col + panel_.width / 2 + static_cast<int>(std::lround((p.x - centre_.x) / scale_.unitsPerColumn)),
            panel_.row + panel_.height / 2 - static_cast<int>(std::lround((p.z - centre_.z) / scale_.unitsPerRow))};
  }

  void Set(Cell c, char ch, CellStyle style) {
    if (panel_.Contains(c.col, c.row)) grid_.Set(c.col, c.row, ch, style);
  }

  void Animal(const AiAnimalControler& animal) {
    const AnimalLook look = LookOfKind(static_cast<int>(animal.animaltype));
    const Cell c = At(animal.gameObject().transform().position());
    const AiAgent* agent = animal.gameObject().GetComponent<AiAgent>();
    if (agent && agent->dead()) {
      Set(c, static_cast<char>(std::tolower(static_cast<unsigned char>(look.letter))), CellStyle::Dead);
      return;
    }
    Set(c, look.letter, look.style);
    if (!agent || agent->fullHealth <= 0) return;
    const float share = std::clamp(agent->health() / agent->fullHealth, 0.0f, 1.0f);
    const int filled = std::clamp(static_cast<int>(std::ceil(share * kBarCells)), 0, kBarCells);
    const CellStyle barStyle = share <= 0.34f ? CellStyle::Low : CellStyle::Accent;
    for (int i = 0; i < kBarCells; ++i) {
      const Cell b{c.col - kBarCells / 2 + i, c.row + 1};
      // The bar never hides an animal standing just below.
      if (panel_.Contains(b.col, b.row) && std::isalpha(static_cast<unsigned char>(grid_.At(b.col, b.row)))) continue;
      Set(b, i < filled ? '=' : '-', i < filled ? barStyle : CellStyle::Dim);
    }
  }

  void Player(const GameObject& player) {
    const float h = player.transform().heading();
    static constexpr char kArrows[] = {'^', '>', 'v', '<'};
    const int quarter = static_cast<int>(std::lround(h / 90.0f)) % 4;
    Set(At(player.transform().position()), kArrows[(quarter + 4) % 4], CellStyle::Player);
  }

 private:
  CharGrid& grid_;
  CellRect panel_;
  WorldScale scale_;
  Vector3 centre_;
};

}  // namespace

void DrawWorld(const Engine& engine, CharGrid& grid, const CellRect& panel, WorldScale scale) {
  // The animal in play stands in the world as a root object; the menus show the same
  // template under their camera as a model, which is no world to draw.
  const GameObject* found = nullptr;
  for (const PLayerHandler* handler : engine.FindObjectsOfType<PLayerHandler>()) {
    if (!handler->gameObject().parent()) found = &handler->gameObject();
  }
  if (!found) return;
  const GameObject& player = *found;
  WorldPainter painter(grid, panel, scale, player.transform().position());
  // Bodies first, so a living animal standing on one shows.
  std::vector<const AiAnimalControler*> animals;
  for (const AiAnimalControler* a : engine.FindObjectsOfType<AiAnimalControler>()) animals.push_back(a);
  std::stable_partition(animals.begin(), animals.end(), [](const AiAnimalControler* a) {
    const AiAgent* agent = a->gameObject().GetComponent<AiAgent>();
    return agent && agent->dead();
  });
  for (const AiAnimalControler* a : animals) painter.Animal(*a);
  painter.Player(player);
}

}  // namespace mf::terminal

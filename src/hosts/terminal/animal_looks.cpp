#include "hosts/terminal/animal_looks.h"

#include <cmath>

#include "hosts/view/view.h"

namespace mf::terminal {

namespace {

// In the view's kind order. Letters are the kinds' initials where they are free; the hyena
// and the giraffe take a letter of their names that no other kind starts with.
constexpr AnimalLook kLooks[view::kAnimalKindCount] = {
    {'B', CellStyle::Yellow},  {'C', CellStyle::Yellow}, {'E', CellStyle::White},
    {'H', CellStyle::Magenta}, {'L', CellStyle::Yellow}, {'R', CellStyle::White},
    {'Z', CellStyle::Cyan},    {'W', CellStyle::White},  {'T', CellStyle::Red},
    {'Y', CellStyle::Magenta}, {'G', CellStyle::Cyan},   {'F', CellStyle::Blue},
};

}  // namespace

AnimalLook LookOfKind(int kind) {
  if (kind < 0 || kind >= view::kAnimalKindCount) return {};
  return kLooks[kind];
}

char ArrowOf(float heading) {
  static constexpr char kArrows[] = {'^', '>', 'v', '<'};
  const long quarter = std::lround(heading / 90.0f) % 4;
  return kArrows[(quarter + 4) % 4];
}

}  // namespace mf::terminal

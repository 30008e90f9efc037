#include "hosts/terminal/animal_looks.h"

#include "data/catalogue.h"

namespace mf::terminal {

namespace {

// In Animaltype order. Letters are the kinds' initials where they are free; the hyena and
// the giraffe take a letter of their names that no other kind starts with.
constexpr AnimalLook kLooks[kAnimaltypeCount] = {
    {'B', CellStyle::Yellow, "Buffalo"},  {'C', CellStyle::Yellow, "Cheetah"},
    {'E', CellStyle::White, "Elephant"},  {'H', CellStyle::Magenta, "Hippo"},
    {'L', CellStyle::Yellow, "Lion"},     {'R', CellStyle::White, "Rhino"},
    {'Z', CellStyle::Cyan, "Zebra"},      {'W', CellStyle::White, "WhiteLion"},
    {'T', CellStyle::Red, "Tiger"},       {'Y', CellStyle::Magenta, "Hyena"},
    {'G', CellStyle::Cyan, "Gazelle"},    {'F', CellStyle::Blue, "Giraffe"},
};

}  // namespace

AnimalLook LookOfKind(int animaltype) {
  if (animaltype < 0 || animaltype >= kAnimaltypeCount) return {};
  return kLooks[animaltype];
}

AnimalLook LookOfPicture(std::string_view picture) {
  const std::size_t cut = picture.rfind('_');
  const std::string_view kind = cut == std::string_view::npos ? picture : picture.substr(cut + 1);
  for (const AnimalLook& look : kLooks) {
    if (look.name == kind) return look;
  }
  return {'*', CellStyle::Accent, {}};
}

}  // namespace mf::terminal

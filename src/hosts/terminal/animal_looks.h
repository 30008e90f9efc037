#pragma once

#include <string_view>

#include "hosts/terminal/char_grid.h"

namespace mf::terminal {

// How an animal kind shows on the map and the radar: a capital letter while it lives (its
// lower-case form for a body) and a colour. Kinds are the catalogue's Animaltype values.
struct AnimalLook {
  char letter = '?';
  CellStyle style = CellStyle::Accent;
  std::string_view name;  // as pictures name the kind: "Marker_Gazelle", "Icon_Gazelle"
};

// The look of kind `animaltype`; a '?' for a value outside the catalogue's kinds.
AnimalLook LookOfKind(int animaltype);
// The look of the kind a picture names by its last part ("Marker_Zebra" -> Zebra); '*' in
// the accent style for a picture that names no kind.
AnimalLook LookOfPicture(std::string_view picture);

}  // namespace mf::terminal

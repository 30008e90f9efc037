#pragma once

#include "hosts/terminal/char_grid.h"

namespace mf::terminal {

// How an animal kind shows on the map and the radar: a capital letter while it lives (its
// lower-case form for a body) and a colour. Kinds are the view's kind indices
// (view::AnimalKindName).
struct AnimalLook {
  char letter = '?';
  CellStyle style = CellStyle::Accent;
};

// The look of kind `kind`; a '?' for a value outside the known kinds.
AnimalLook LookOfKind(int kind);

// The arrow that points a heading (degrees, 0 north, 90 east): ^ > v <.
char ArrowOf(float heading);

}  // namespace mf::terminal

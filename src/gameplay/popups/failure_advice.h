#pragma once

#include <string>

#include "data/catalogue.h"

namespace mf {

// The one line the failure window shows after a mission lost to a fighter: which attribute
// would have helped against `killer`, judged by how much of its health it had left when
// the player went down (`healthLeft`, 0..1):
//   more than a quarter  "Stronger attack would help against the Elephant"
//   a quarter or less    "More health would help against the Elephant"
// An attack upgrade shortens every fight the most (a new player's 5 becomes 7), so it is
// the advice unless the fight was nearly won, when a little more health would have done.
std::string FailureAdvice(Animaltype killer, float healthLeft);

// The kind as the advice names it: "Elephant", "White Lion", "Cheetah".
const char* AdviceKindName(Animaltype kind);

}  // namespace mf

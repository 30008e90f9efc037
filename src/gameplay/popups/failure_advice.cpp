/*
 * Joins an attribute picked by remaining health to a range-checked kind name.
 */
#include "gameplay/popups/failure_advice.h"

namespace mf {

const char* AdviceKindName(Animaltype kind) {
  const int k = static_cast<int>(kind);
  // Values outside the enum's count become "animal" and never reach AnimaltypeName.
  return k >= 0 && k < kAnimaltypeCount ? AnimaltypeName(kind) : "animal";
}

std::string FailureAdvice(Animaltype killer, float healthLeft) {
  const char* attribute = healthLeft > 0.25f ? "Stronger attack" : "More health";
  return std::string(attribute) + " would help against the " + AdviceKindName(killer);
}

}  // namespace mf

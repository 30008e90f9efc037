/*
 * Checks which attribute the failure line recommends and how it spells the killer's name, using a
 * table of killers and the health they had left.
 */
#include "gameplay/popups/failure_advice.h"

#include <gtest/gtest.h>

namespace mf {
namespace {

TEST(FailureAdviceTest, NamesTheAttributeByHowMuchTheKillerHadLeft) {
  struct Case {
    Animaltype killer;
    float healthLeft;
    const char* line;
  };
  // The boundary is pinned from both sides: 0.26 still asks for attack, 0.25 already asks for
  // health.
  const Case cases[] = {
      {Animaltype::Elephant, 1.0f, "Stronger attack would help against the Elephant"},
      {Animaltype::whiteLoin, 0.26f, "Stronger attack would help against the White Lion"},
      {Animaltype::HippoPot, 0.25f, "More health would help against the Hippo"},
      {Animaltype::Loin, 0.0f, "More health would help against the Lion"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureAdvice(c.killer, c.healthLeft), c.line) << c.healthLeft;
}

}  // namespace
}  // namespace mf

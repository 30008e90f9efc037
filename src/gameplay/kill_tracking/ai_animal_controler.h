#pragma once

#include "data/catalogue.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace mf {

// On every hunted animal: the kill bookkeeping. The animal's template binds AnimalDead() to
// its AI agent's death event.
class AiAnimalControler : public Component {
 public:
  // Seconds from the last target's death to the mission's success.
  static constexpr double kSuccessDelay = 3;
  // Seconds a survival body stays in the world.
  static constexpr double kBodyLifetime = 5;

  // Kind of this animal; a kill counts for a target entry of the same kind.
  Animaltype animaltype = Animaltype::Buffalo;

  // Counts the kill (the visit's kills, the profile's maxHuntAnimal, the "totalkils_"
  // preference) and logs "kILLED ENEMY". Survival: the visit earns a kill's pay and the body
  // goes 5 seconds later. Mission mode: the kill takes the first outstanding target entry of
  // this kind, if any ("kILLED ENEMY22"): the entry is marked killed, its icon hidden and
  // the hunted count raised; once every entry is hunted, success follows 3 seconds later.
  // A kill of a kind no outstanding entry asks for counts as a kill only.
  void AnimalDead();
  // Routine: 3 s of game time, then GamePlay::MissionSuccess(). Ends with this object.
  Routine KillAllEnemy();
  // Routine: 5 s of game time, then this animal's object is destroyed.
  Routine DestroyAi();
};

}  // namespace mf

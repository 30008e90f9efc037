#pragma once

namespace mf {
class GameObject;
struct Characters;
}

namespace mf::view {

// The roster's entry for `player`, the animal the player plays in the hunt under way: the
// current entry of the roster when `player` is the animal the mission controller spawned,
// else the entry whose template built it (an animal not yet renamed "Player"); nullptr when
// there is no mission controller with a roster, or neither says.
const Characters* PlayedAnimal(const GameObject& player);

// The kind of that entry (AnimalKindName's index), from its picture ("Sprite_WhiteLion") or
// else its name ("White Lion"); -1 when there is no entry or it names no kind.
int PlayedAnimalKind(const GameObject& player);

}  // namespace mf::view

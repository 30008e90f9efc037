/*
 * Matches a player object to its roster entry, then derives the animal's kind from that entry,
 * reading the current GamePlay afresh on each call.
 */
#include "hosts/view/played_animal.h"

#include <cstddef>

#include "data/characters_data.h"
#include "gameplay/mission_controller/game_play.h"
#include "hosts/view/view.h"

namespace mf::view {

const Characters* PlayedAnimal(const GameObject& player) {
  const GamePlay* game = GamePlay::Current();
  if (!game || !game->playersData) return nullptr;
  const auto& roster = game->playersData->characters;
  // The entry the controller spawned the animal from.
  const int current = game->playersData->CurrentPlayerIndex();
  if (game->player.get() == &player && current >= 0 && current < static_cast<int>(roster.size())) {
    // The pointer leads into the roster itself, so it must not be kept across changes to the
    // roster.
    return &roster[static_cast<std::size_t>(current)];
  }
  for (const Characters& c : roster) {
    if (c.characterObject == player.name()) return &c;
  }
  return nullptr;
}

int PlayedAnimalKind(const GameObject& player) {
  const Characters* animal = PlayedAnimal(player);
  if (!animal) return -1;
  // The picture decides first; the name is compared, exactly, only when the picture yields -1.
  const int kind = AnimalKindOfPicture(animal->characterShownSprite);
  if (kind >= 0) return kind;
  for (int k = 0; k < kAnimalKindCount; ++k) {
    if (AnimalKindName(k) == animal->name) return k;
  }
  return -1;
}

}  // namespace mf::view

/*
 * Builds the starting animal roster from a static table. Each row becomes one Characters record
 * numbered by its position, and the first record is then marked owned and in use. The table's
 * order is therefore part of the saved format: saved roster entries and the stored current player
 * refer to animals by position, so new rows belong at the end.
 */
#include "content/game_data_content.h"

namespace mf {

CharactersData AuthoredCharactersData() {
  struct Row {
    const char* name;
    const char* model;
    const char* picture;
    int priceCoins;
    int priceDiamonds;
    const char* description;
  };
  static const Row kRows[] = {
      {"Lion", "Player_Lion", "Sprite_Lion", 0, 0,
       "The king of the savanna. Strong, steady and quick enough, a lion is the best teacher "
       "of the hunt."},
      {"Tiger", "Player_Tiger", "Sprite_Tiger", 5000, 30,
       "A striped ambusher from distant forests. It hits harder than any lion and slips through "
       "tall grass unseen."},
      {"Cheetah", "Player_Cheetah", "Sprite_Cheetah", 8000, 50,
       "The fastest runner on land. Light on armour, but nothing on the plains can outrun it."},
      {"White Lion", "Player_WhiteLion", "Sprite_WhiteLion", 12000, 80,
       "A legend with a pale mane, tougher and fiercer than any of its kind. Every hunter on the "
       "savanna fears its roar."},
  };

  CharactersData roster;
  for (const Row& row : kRows) {
    Characters animal;
    animal.name = row.name;
    // The size is read before push_back, so it equals the position this record will take: Lion
    // gets 0, White Lion 3.
    animal.Id = static_cast<std::int32_t>(roster.characters.size());
    animal.characterObject = row.model;
    animal.playerDescription = row.description;
    animal.characterShownSprite = row.picture;
    animal.priceDiamonds = row.priceDiamonds;
    animal.priceCoins = row.priceCoins;
    roster.characters.push_back(std::move(animal));
  }
  // A new player owns and plays the first animal.
  roster.characters.front().unlock = roster.characters.front().selected = true;
  return roster;
}

}  // namespace mf

#include "content/game_data_content.h"

namespace mf {

PlayerData AuthoredPlayerData() {
  PlayerData profile;  // a new Player record holds a new player's values
  profile.player.maxHuntAnimal = 0;
  // The skills screen lists the same skills, in this order.
  profile.player.skills = {
      {10, 8.0f, false},   // Pounce
      {20, 12.0f, false},  // Roar
      {35, 20.0f, false},  // Frenzy
      {50, 30.0f, false},  // Killing Bite
  };
  return profile;
}

}  // namespace mf

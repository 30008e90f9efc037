#pragma once

#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/player_data.h"

namespace mf {

class Engine;

// The three authored data objects, alive for the whole run and shared by every scene, so a
// change made in memory in one scene is seen in the next. Reached as
// engine.Service<GameData>(); the content layer fills it with the authored values when the
// game is registered, before any scene is built.
class GameData {
 public:
  explicit GameData(Engine&) {}

  MapsData mapsData;              // the level catalogue
  CharactersData charactersData;  // the animal roster
  PlayerData playerData;          // the player profile
};

}  // namespace mf

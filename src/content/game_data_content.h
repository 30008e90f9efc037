#pragma once

#include <iterator>

#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/player_data.h"

namespace mf {

class Engine;

// The game's authored data, as it ships.
// The level catalogue: three maps, each with its mission series and a survival group.
MapsData AuthoredMapsData();
// The playable animals: the first free, the others bought with coins and diamonds.
CharactersData AuthoredCharactersData();
// A new player's profile with the skills of the skills screen, none owned.
PlayerData AuthoredPlayerData();
// The skills' names, in the order of the profile's skills (the skills screen lists them,
// the gameplay HUD shows the owned ones).
inline constexpr const char* kSkillNames[] = {"Pounce", "Roar", "Frenzy", "Killing Bite"};
// The same names where a control has little room (the HUD's skill bar on a small phone).
inline constexpr const char* kSkillShortNames[] = {"Pounce", "Roar", "Frenzy", "Bite"};
static_assert(std::size(kSkillShortNames) == std::size(kSkillNames));

// Puts the authored data into engine.Service<GameData>(), replacing what it held. Runs
// when the game is registered, before any scene is built.
void InstallAuthoredData(Engine& engine);

}  // namespace mf

/*
 * Assigns maps, characters and profile into the engine's GameData field by field, so pointers to
 * those fields stay valid.
 */
#include "content/game_data_content.h"

#include "data/game_data.h"
#include "platform/engine/engine.h"

namespace mf {

void InstallAuthoredData(Engine& engine) {
  GameData& data = engine.Service<GameData>();
  data.mapsData = AuthoredMapsData();
  data.charactersData = AuthoredCharactersData();
  data.playerData = AuthoredPlayerData();
}

}  // namespace mf

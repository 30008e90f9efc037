/*
 * Registers the manager and falls back to the shared profile when unwired.
 */
#include "data/player_data_manager.h"

#include "data/game_data.h"

namespace mf {

void PlayerDataManager::Awake() {
  Singleton::Awake();
  if (!playerData) playerData = &engine().Service<GameData>().playerData;
}

}  // namespace mf

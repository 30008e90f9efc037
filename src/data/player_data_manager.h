#pragma once

#include "data/singleton.h"

namespace mf {

class PlayerData;

// The way to the player profile from any scene: PlayerDataManager::Instance()->playerData,
// read at each use (PlayerData::LoadData replaces the record inside).
class PlayerDataManager final : public Singleton<PlayerDataManager> {
 public:
  static constexpr const char* kTypeName = "PlayerDataManager";

  // Set by the scene builder. One created on demand takes the game's shared profile.
  PlayerData* playerData = nullptr;

  void Awake() override;
};

}  // namespace mf

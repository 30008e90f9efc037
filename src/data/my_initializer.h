#pragma once

#include "data/coin_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class MapsData;
class CharactersData;
class PlayerData;

// The boot object of the menu scene. It holds the three authored data objects (the scene
// builder wires them), gives a new player the starting state on the first run, and saves
// the progress and the profile when the application quits.
class MyInitializer : public Component {
 public:
  MapsData* mapsData = nullptr;              // the level catalogue; the navigator takes it from here
  CharactersData* charactersData = nullptr;  // the animal roster
  PlayerData* playerData = nullptr;          // the player profile
  Ref<CoinManager> coinManager;              // the scene's coin wallet, looked up on waking

  // Looks up the coin wallet of the loaded scenes.
  void Awake() override;

  // Runs after every object of the scene has woken (so after the navigator applied the
  // saved progress). When "FirstRun" is not 1 and no save of a player exists (profile or
  // roster file, their previous saves, or preferences that were there but lost): the first
  // run: "FirstRun" = 1, both volumes 1.0, 2000 coins added (saturating) through the
  // wallet, then the catalogue, the roster and the profile reset, all written as one batch.
  // When saves of a player exist the preferences were lost, not the player: one error line,
  // "FirstRun" = 1, volumes 1.0 where absent, the catalogue reset only when no progress
  // text is left, no coins, and the profile and roster read from their files.
  // On a later run it reads the profile and the roster files once per run, so that what is
  // saved later starts from the saved state and damage is noticed at start-up.
  void Start() override;

  // Saves the progress (SaveGame("")) and the profile (read first on a later run that
  // quits before its first frame). Files whose bytes did not change are not rewritten.
  void OnApplicationQuit() override;

  static constexpr int kFirstRunCoins = 2000;

 private:
  // Reads the profile and the roster files unless they were read or written in this run.
  void LoadSavedFilesOnce();
  // True when this is not a new player, whatever "FirstRun" says.
  bool SavesOfAPlayerExist();
};

}  // namespace mf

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
  // saved progress). When "FirstRun" is not 1 (the first run): "FirstRun" = 1, both
  // volumes 1.0, 2000 coins added (saturating) through the wallet, then the catalogue, the
  // roster and the profile reset (the roster and the profile write their files).
  // On a later run it loads the profile file once per run, so that what is saved later
  // (at quit, after a mission) starts from the saved profile rather than the authored one.
  void Start() override;

  // Saves the progress (SaveGame("")) and the profile (loaded first on a later run that
  // quits before its first frame).
  void OnApplicationQuit() override;

  static constexpr int kFirstRunCoins = 2000;

 private:
  // On a later run, reads the profile file unless it was read or written in this run.
  void LoadSavedProfileOnce();
};

}  // namespace mf

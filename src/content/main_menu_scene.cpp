#include "content/animal_selection_content.h"
#include "content/scenes.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/my_initializer.h"
#include "data/navigator.h"
#include "data/player_data_manager.h"
#include "platform/engine/engine.h"

namespace mf {

// The menu scene's objects that are not screens (the screens are created from templates).
// The scene wakes once everything is wired: the navigator reads the boot object's catalogue
// when it wakes and the boot object looks up the coin wallet when it wakes.
void BuildMainMenuScene(Engine& engine) {
  GameData& data = engine.Service<GameData>();
  RegisterAnimalSelectionTemplates(engine);

  auto& boot = engine.CreateGameObject("MyInitializer").AddComponent<MyInitializer>();
  boot.mapsData = &data.mapsData;
  boot.charactersData = &data.charactersData;
  boot.playerData = &data.playerData;

  engine.CreateGameObject("PlayerDataManager").AddComponent<PlayerDataManager>().playerData = &data.playerData;

  GameObject& screenManager = engine.CreateGameObject("ScreenManager");
  screenManager.AddComponent<CoinManager>();
  screenManager.AddComponent<DiamondManager>();

  // On an object of its own, kept across loads, so the wallets above stay with this scene
  // and the next menu reads fresh balances. A later menu's copy removes itself.
  engine.CreateGameObject("EventHandlerMaps").AddComponent<EventHandlerMaps>().dontDestroy = true;
}

}  // namespace mf

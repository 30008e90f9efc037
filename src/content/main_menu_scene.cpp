#include "content/animal_selection_content.h"
#include "content/main_menu_content.h"
#include "content/map_selection_content.h"
#include "content/scenes.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/my_initializer.h"
#include "data/navigator.h"
#include "data/player_data_manager.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

void BuildUIManager(Engine& engine, const CharactersData& roster) {
  auto& ui = engine.CreateGameObject("UIManager").AddComponent<UIManager>();
  ui.winTopPanel = kTopPanelTemplate;
  ui.menuObj = kMenuTemplate;
  ui.characterSelectionObj = kCharacterSelectionTemplate;
  ui.winMapSelection = kMapSelectionTemplate;
  ui.winLoading = kLoadingTemplate;
  for (const Characters& animal : roster.characters) ui.CharacterList.push_back(DisplayModelTemplate(animal.characterObject));

  // The menu camera looks at the stand where the main menu's animal model is placed.
  GameObject& cam = engine.CreateGameObject("cam");
  cam.transform().SetPosition({0, 1.5f, -6});
  GameObject& loc = engine.CreateGameObject("loc");
  loc.transform().SetPosition({0, 0, 0});
  ui.cam = &cam;
  ui.loc = &loc;
}

void BuildSoundManager(Engine& engine) {
  GameObject& root = engine.CreateGameObject("SoundManager");
  auto& sounds = root.AddComponent<SoundManager>();
  sounds.audiosource = &engine.CreateGameObject("audiosource", &root).AddComponent<AudioSource>();
  auto& music = engine.CreateGameObject("Music", &root).AddComponent<AudioSource>();
  music.loop = true;
  sounds.Music = &music;
  // Slots by Audio value: play, other, store.
  sounds.ButtonSounds = {{0, "Click_Play"}, {1, "Click_Other"}, {2, "Click_Store"}};
  sounds.BackGroundSounds = {{0, "Music_Menu"}};
  sounds.startTrack = 0;
}

}  // namespace

// The menu scene's objects that are not screens (the screens are created from templates).
// The scene wakes once everything is wired: the navigator reads the boot object's catalogue
// when it wakes and the boot object looks up the coin wallet when it wakes; UIManager opens
// the first screen on its first frame.
void BuildMainMenuScene(Engine& engine) {
  GameData& data = engine.Service<GameData>();
  RegisterAnimalSelectionTemplates(engine);
  RegisterMainMenuTemplates(engine);
  RegisterMapSelectionTemplates(engine);

  auto& boot = engine.CreateGameObject("MyInitializer").AddComponent<MyInitializer>();
  boot.mapsData = &data.mapsData;
  boot.charactersData = &data.charactersData;
  boot.playerData = &data.playerData;

  engine.CreateGameObject("PlayerDataManager").AddComponent<PlayerDataManager>().playerData = &data.playerData;

  GameObject& screenManager = engine.CreateGameObject("ScreenManager");
  screenManager.AddComponent<ScreenManager>();
  screenManager.AddComponent<CoinManager>();
  screenManager.AddComponent<DiamondManager>();

  // On an object of its own, kept across loads, so the wallets above stay with this scene
  // and the next menu reads fresh balances. A later menu's copy removes itself.
  engine.CreateGameObject("EventHandlerMaps").AddComponent<EventHandlerMaps>().dontDestroy = true;

  BuildSoundManager(engine);
  BuildUIManager(engine, data.charactersData);
}

}  // namespace mf

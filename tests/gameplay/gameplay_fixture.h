/*
 * Sets up a small playable mission in the engine and gives tests short ways to drive and inspect
 * it. The constructor fills a default catalogue and roster, which a test may change along with the
 * profile; Open() then registers the templates, copies all three into the GameData service, builds
 * the objects and runs one frame. Play() and Kill() act on that scene, while Live() and Windows()
 * look up its current objects. Changes made to the fixture's own copies after Open() do not reach
 * the scene, so use data() or player() from then on.
 */
#pragma once

#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/navigator.h"
#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/player_handler.h"
#include "gameplay/kill_tracking/player_health_system.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "support/engine_fixture.h"

namespace mf::testing {

// A small gameplay scene over a catalogue the test shapes: the navigator, the profile
// manager, a wallet object, four spawn points, four icon slots, a dialog and the mission
// controller, with one target template per kind ("Target_<value>"), an icon, a player
// animal and plain window objects. The test fills `catalogue` before Open().
class GamePlayTest : public EngineTest {
 protected:
  // Spawn points and icon slots are made in pairs, so Location and AiImagePosition end up with
  // equal length.
  static constexpr int kSlots = 4;

  // One mission-mode map: group 0 of `missions` missions, then a survival group of one.
  static MapsData MissionCatalogue(const std::vector<std::vector<Animaltype>>& missions,
                                   int groups = 1) {
    MapsData data;
    Maps& map = data.maps.emplace_back();
    map.name = "Test Map";
    map.unlock = map.selected = true;
    // Each mission group gets the same list; with groups = 2 they take Ids 0 and 1 and survival
    // takes Id 2.
    for (int g = 0; g < groups; ++g) {
      MissionGroups& group = map.missionGroups.emplace_back();
      group.name = "Group " + std::to_string(g);
      group.Id = g;
      for (std::size_t k = 0; k < missions.size(); ++k) {
        Missions& m = group.missions.emplace_back();
        m.name = "Level " + std::to_string(k + 1);
        m.Id = static_cast<int>(k);
        m.Description = "Mission " + std::to_string(k + 1);
        // Rewards grow with position, so the amount paid tells which mission paid it: the second
        // gives 200 coins, 2 diamonds and 20 XP.
        m.rewardCoins = 100 * static_cast<int>(k + 1);
        m.rewardDiamond = static_cast<int>(k + 1);
        m.rewardXP = 10 * static_cast<int>(k + 1);
        for (Animaltype t : missions[k]) {
          // The name is built from the enum's number exactly as RegisterTemplates() builds it; the
          // two must stay in step.
          m.animals.push_back({t, true, "Target_" + std::to_string(static_cast<int>(t)), "Icon_pic"});
        }
      }
    }
    MissionGroups& survival = map.missionGroups.emplace_back();
    survival.name = "Survival";
    survival.Id = groups;
    survival.modeType = Mode::Survival;
    Missions& s = survival.missions.emplace_back();
    s.name = "Level 1";
    s.Description = "Survive";
    // Only the first group and its first mission start unlocked and selected. This indexes element
    // 0, so `missions` must not be empty when there are mission groups.
    map.missionGroups[0].unlock = map.missionGroups[0].selected = true;
    map.missionGroups[0].missions[0].unlock = map.missionGroups[0].missions[0].selected = true;
    return data;
  }

  GamePlayTest() {
    catalogue = MissionCatalogue({{Animaltype::Zebra, Animaltype::Gazelle}, {Animaltype::Loin}});
    Characters lion;
    lion.name = "Lion";
    // Must match the player template's name in RegisterTemplates().
    lion.characterObject = "PlayerAnimal";
    lion.characterShownSprite = "Sprite_Lion";
    roster.characters.push_back(lion);
  }

  // Builds the scene and runs its first frame (the player's animal and the dialog appear).
  void Open() {
    // Templates and saved data are put in place before the build, so they are there before any
    // component is added.
    RegisterTemplates();
    GameData& data = engine().Service<GameData>();
    data.mapsData = catalogue;
    data.charactersData = roster;
    data.playerData.player = profile;
    engine().Build([&] {
      engine().CreateGameObject("EventHandlerMaps").AddComponent<EventHandlerMaps>();
      engine().CreateGameObject("PlayerDataManager").AddComponent<PlayerDataManager>().playerData =
          &data.playerData;
      GameObject& wallets = engine().CreateGameObject("Wallets");
      wallets.AddComponent<CoinManager>();
      wallets.AddComponent<DiamondManager>();

      GameObject& root = engine().CreateGameObject("GamePlay");
      GamePlay& gp = root.AddComponent<GamePlay>();
      // The controller points at the service's own data, so tests reading data() see the same
      // objects it works on.
      gp.playersData = &data.charactersData;
      gp.mapsData = &data.mapsData;
      gp.playerPos = &engine().CreateGameObject("playerPos");
      // Windows are given by template name, and Windows() counts root objects by these same names.
      gp.winTopGamePlay = "winTopGamePlay";
      gp.winLevelUp = "winLevelUp";
      gp.winLevelFailed = "winLevelFailed";
      gp.DailogCanvas = &engine().CreateGameObject("DailogCanvas");
      gp.DailogCanvas->SetActive(false);
      gp.DailogText = &engine().CreateGameObject("DailogText", gp.DailogCanvas.get()).AddComponent<Text>();
      gp.MObileCanvas = &engine().CreateGameObject("MObileCanvas");
      gp.wildlifeSpawner = &engine().CreateGameObject("wildlifeSpawner");
      gp.wildlifeSpawner->SetActive(false);
      gp.TargetAiCanvas = &engine().CreateGameObject("TargetAiCanvas");
      gp.AiImage = "AiImage";
      for (int i = 0; i < kSlots; ++i) {
        GameObject& spawn = engine().CreateGameObject("Location" + std::to_string(i));
        // Spawn points stand 10 apart along x, at 0, 10, 20 and 30, so a position tells which one
        // was used.
        spawn.transform().SetLocalPosition({10.0f * static_cast<float>(i), 0, 5});
        gp.Location.push_back(&spawn);
        gp.AiImagePosition.push_back(
            &engine().CreateGameObject("Slot" + std::to_string(i), gp.TargetAiCanvas.get()));
      }
      gamePlay = &gp;
    });
    Step();
  }

  void RegisterTemplates() {
    auto& t = engine().templates();
    for (int kind = 0; kind < kAnimaltypeCount; ++kind) {
      // `kind` is captured by value because the builder can run long after the loop has moved on.
      t.Register("Target_" + std::to_string(kind), [kind](GameObject& root) {
        root.AddComponent<AiAnimalControler>().animaltype = static_cast<Animaltype>(kind);
      });
    }
    t.Register("AiImage", [](GameObject& root) { root.AddComponent<Image>(); });
    t.Register("PlayerAnimal", [](GameObject& root) {
      GameObject& effect = root.engine().CreateGameObject("Effect", &root);
      effect.SetActive(false);
      root.AddComponent<PLayerHandler>().Effect = &effect;
      root.AddComponent<PlayerHealthSystem>();
    });
    for (const char* window : {"winTopGamePlay", "winLevelUp", "winLevelFailed"}) {
      t.Register(window, [](GameObject&) {});
    }
  }

  // Starts play as the dialog's control does, and runs that frame.
  void Play() {
    gamePlay->CloseDailoge();
    Step();
  }

  EventHandlerMaps& navigator() { return *EventHandlerMaps::Instance(); }
  GameData& data() { return engine().Service<GameData>(); }
  Player& player() { return data().playerData.player; }
  // Live target animals of a kind, in creation order.
  std::vector<AiAnimalControler*> Live(Animaltype kind) {
    std::vector<AiAnimalControler*> out;
    for (AiAnimalControler* a : engine().FindObjectsOfType<AiAnimalControler>()) {
      if (a->animaltype == kind) out.push_back(a);
    }
    return out;
  }
  void Kill(Animaltype kind) {
    // Takes the oldest live animal of the kind. If there is none, the assertion ends only this
    // helper, and the calling test runs on with a failure recorded.
    auto animals = Live(kind);
    ASSERT_FALSE(animals.empty());
    animals.front()->AnimalDead();
  }
  int Windows(const std::string& name) {
    int n = 0;
    // An object already marked for destruction is left out, so a window counts as gone before the
    // engine removes it.
    for (GameObject* root : engine().Roots()) n += root->name() == name && !root->destroyPending();
    return n;
  }

  MapsData catalogue;
  CharactersData roster;
  Player profile;
  // Null until Open() has built the scene; the object belongs to the engine.
  GamePlay* gamePlay = nullptr;
};

}  // namespace mf::testing

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/game_data_content.h"
#include "content/gameplay_animal_content.h"
#include "content/gameplay_ui_content.h"
#include "content/menu_widgets.h"
#include "content/scenes.h"
#include "data/catalogue.h"
#include "data/game_data.h"
#include "data/my_initializer.h"
#include "data/navigator.h"
#include "data/player_data_manager.h"
#include "gameplay/hud/attack_control.h"
#include "gameplay/hud/skill_controls.h"
#include "gameplay/mission_controller/game_play.h"
#include "gameplay/mission_controller/river.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/text.h"
#include "platform/packages/creature_spawner.h"
#include "platform/packages/touch_controls.h"

namespace mf {

namespace {

// Target spawn points: a ring around the player's start, beyond a prey's sight (12 m) so a
// target is found grazing, well within the radar (kRadarFarthestMetres) so its marker on
// the rim shows the way from the start.
constexpr int kSpawnPoints = 10;
constexpr float kSpawnRingNear = 15;
constexpr float kSpawnRingFar = 25;
// Icon slots of the target panel; the longest mission lists four targets.
constexpr int kIconSlots = 5;

// What the gameplay scene needs from a menu visit, made as that visit would leave it when
// the game starts straight into gameplay: the boot object (the first run's set-up, the saves
// at quit), the profile manager and the navigator on the first incomplete mission. A
// navigator kept from the menu carries the player's choice and is used as it is.
void BuildMenuLeftovers(Engine& engine, GameData& data) {
  auto& boot = engine.CreateGameObject("MyInitializer").AddComponent<MyInitializer>();
  boot.mapsData = &data.mapsData;
  boot.charactersData = &data.charactersData;
  boot.playerData = &data.playerData;
  engine.CreateGameObject("PlayerDataManager").AddComponent<PlayerDataManager>().playerData = &data.playerData;
  if (!engine.FindObjectOfType<EventHandlerMaps>()) {
    engine.CreateGameObject("EventHandlerMaps").AddComponent<EventHandlerMaps>().dontDestroy = true;
  }
}

// Centred under the HUD's top row, and narrow enough to leave the radar at its right in
// sight: the player reads the mission beside the radar that shows the way.
void BuildIntroDialog(Engine& engine, GamePlay& gamePlay) {
  constexpr float kWidth = 2 * (kRadarLeft - 1 - 60);
  GameObject& dialog = UiObject(engine, "DailogCanvas", {60 - kWidth / 2, 9, kWidth, 17});
  dialog.AddComponent<Image>().picture = "Panel_Dialog";
  gamePlay.DailogText = &Label(dialog, "DailogText", {3, 2, kWidth - 6, 9});
  Control(dialog, "CloseDailoge", {kWidth / 2 - 10, 12, 20, 3}, "Hunt", gamePlay,
          [](GamePlay& g) { g.CloseDailoge(); });
  dialog.SetActive(false);  // InitPlayer opens it
  gamePlay.DailogCanvas = &dialog;
}

// Between the player's figures and the balances, clear of both: the figures' text is
// centred in its box, and on a phone it is as wide as the box.
void BuildTargetPanel(Engine& engine, GamePlay& gamePlay) {
  constexpr float kSlotWidth = 7, kSlotStep = 7.5f;
  GameObject& panel = UiObject(engine, "TargetAiCanvas", {46, 1, kSlotStep * (kIconSlots - 1) + kSlotWidth, 4});
  for (int k = 0; k < kIconSlots; ++k) {
    gamePlay.AiImagePosition.push_back(
        &UiObject(panel, "AiImagePosition" + std::to_string(k), {kSlotStep * static_cast<float>(k), 0, kSlotWidth, 4}));
  }
  panel.SetActive(false);  // shown when a mission's targets are spawned
  gamePlay.TargetAiCanvas = &panel;
  gamePlay.AiImage = kTargetIconTemplate;
}

void BuildWorld(Engine& engine, GamePlay& gamePlay) {
  GameObject& start = engine.CreateGameObject("playerPos");
  start.transform().SetPosition({0, 0, 0});
  gamePlay.playerPos = &start;

  for (int i = 0; i < kSpawnPoints; ++i) {
    // Every other point on the far ring, the angles spread evenly with a half-step twist.
    const float angle = (static_cast<float>(i) + 0.5f) * 2 * std::numbers::pi_v<float> / kSpawnPoints;
    const float radius = i % 2 == 0 ? kSpawnRingNear : kSpawnRingFar;
    GameObject& point = engine.CreateGameObject("Location" + std::to_string(i));
    point.transform().SetPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
    gamePlay.Location.push_back(&point);
  }

  // The ground the map is drawn on; where it ends, the map ends (kMapGround).
  GameObject& ground = engine.CreateGameObject("Ground");
  ground.transform().SetLocalScale({2 * kMapHalfSize, 1, 2 * kMapHalfSize});
  ground.AddComponent<MeshRenderer>().material.mainTexture = "Ground";

  GameObject& river = engine.CreateGameObject("River");
  river.transform().SetPosition({-45, 0, 0});
  river.transform().SetLocalScale({6, 1, 2 * kMapHalfSize});  // from one edge of the map to the other
  river.AddComponent<MeshRenderer>().material.mainTexture = "Water";
  river.AddComponent<River>().scrollSpeed = 0.15f;
}

void BuildSounds(Engine& engine, GamePlay& gamePlay) {
  auto& music = engine.CreateGameObject("BGSound", &gamePlay.gameObject()).AddComponent<AudioSource>();
  music.clip = "Music_GamePlay";
  music.loop = true;
  music.Play();
  gamePlay.BGSound = &music;
  auto& attack = engine.CreateGameObject("AttackSound", &gamePlay.gameObject()).AddComponent<AudioSource>();
  attack.clip = "Sfx_Attack";
  gamePlay.AttackSound = &attack;
}

// The skill bar along the bottom, between the direction buttons and the attack control: one
// control per skill, named after its operation ("UseSkill0"), shown when the profile owns
// the skill, used by a touch or by its key ("1" to "4").
void BuildSkillBar(GameObject& canvas) {
  auto& skills = canvas.AddComponent<SkillControls>();
  constexpr float kWidth = 18, kGap = 1, kLeft = 28;
  for (std::size_t i = 0; i < std::size(kSkillNames); ++i) {
    const int index = static_cast<int>(i);
    const float x = kLeft + static_cast<float>(i) * (kWidth + kGap);
    Button& button = Control(canvas, "UseSkill" + std::to_string(i), {x, 10, kWidth, 3}, kSkillNames[i],
                             skills, [index](SkillControls& s) { s.UseSkill(index); });
    Image& image = button.gameObject().AddComponent<Image>();
    image.picture = "Button_Skill";
    button.gameObject().SetActive(false);  // shown when the profile owns the skill
    skills.slots.push_back(
        {&button, &image, button.GetComponent<Text>(), kSkillNames[i], std::to_string(i + 1), kSkillShortNames[i]});
  }
}

// The touch controls: four direction buttons at the left and the attack control at the
// right, which cools down with a filling image after every swing.
void BuildMobileCanvas(Engine& engine, GamePlay& gamePlay) {
  GameObject& canvas = UiObject(engine, "MObileCanvas", {0, 26, 120, 14});
  auto& touch = canvas.AddComponent<TouchControls>();
  touch.btnUp = &ButtonWithLabel(canvas, "btnUp", {9, 2, 8, 3}, "Up");
  touch.btnLeft = &ButtonWithLabel(canvas, "btnLeft", {1, 6, 8, 3}, "Left");
  touch.btnRight = &ButtonWithLabel(canvas, "btnRight", {17, 6, 8, 3}, "Right");
  touch.btnDown = &ButtonWithLabel(canvas, "btnDown", {9, 10, 8, 3}, "Down");
  // Round on a touch screen, and a thumb wide there.
  Button& attack = ButtonWithLabel(canvas, "btnAttack", {104, 5, 12, 6}, "Attack");
  Image& attackImage = attack.gameObject().AddComponent<Image>();
  attackImage.picture = "Button_Attack";
  // Its cool-down is the animal's own swing interval, not a fixed one: a fixed second against
  // a 1.05 s swing took taps that did nothing.
  auto& coolDown = attack.gameObject().AddComponent<AttackControl>();
  coolDown.button = &attack;
  coolDown.image = &attackImage;
  touch.btnAttack = &attack;
  BuildSkillBar(canvas);
  gamePlay.MObileCanvas = &canvas;
}

// Survival's schedule: prey and the small fighters first, so a new player who fights back
// makes kills and lasts; every wave adds bigger fighters, more animals at once and a
// faster pace. A kind listed twice comes twice as often.
std::vector<SpawnWave> SurvivalWaves() {
  using A = Animaltype;
  const auto kinds = [](std::initializer_list<A> list) {
    std::vector<std::string> names;
    for (A kind : list) names.emplace_back(HuntedAnimalTemplate(static_cast<int>(kind)));
    return names;
  };
  return {
      {0, kinds({A::Gazelle, A::Zebra, A::Giraffel, A::Gazelle, A::Zebra, A::hyena}), 4, 3},
      {45, kinds({A::Gazelle, A::Zebra, A::Giraffel, A::hyena, A::cheeta}), 5, 3},
      {90, kinds({A::Gazelle, A::Zebra, A::hyena, A::cheeta, A::Buffalo, A::Loin, A::Tiger}), 6, 2.5f},
      {150, kinds({A::Zebra, A::Buffalo, A::Loin, A::Tiger, A::whiteLoin, A::HippoPot, A::Rhinoce,
                   A::Elephant}),
       8, 2},
  };
}

void BuildSpawner(Engine& engine, GamePlay& gamePlay) {
  GameObject& spawner = engine.CreateGameObject("wildlifeSpawner");
  auto& creatures = spawner.AddComponent<CreatureSpawner>();
  creatures.waves = SurvivalWaves();
  // Near enough that the radar's rim shows each newcomer, beyond a prey's sight.
  creatures.innerRadius = 15;
  creatures.outerRadius = 30;
  spawner.SetActive(false);  // survival switches it on
  gamePlay.wildlifeSpawner = &spawner;
}

}  // namespace

// The gameplay scene: one visit to a mission (or a survival game) of the navigator. Every
// object is wired before the scene wakes, so the mission controller finds the navigator, the
// profile manager and the HUD's wallets when it wakes.
void BuildGamePlayScene(Engine& engine) {
  GameData& data = engine.Service<GameData>();
  RegisterGamePlayAnimalTemplates(engine);
  RegisterGamePlayWindowTemplates(engine);

  BuildMenuLeftovers(engine, data);

  GamePlay& gamePlay = engine.CreateGameObject("GamePlay").AddComponent<GamePlay>();
  gamePlay.playersData = &data.charactersData;
  gamePlay.mapsData = &data.mapsData;
  gamePlay.winTopGamePlay = kTopOverlayTemplate;
  gamePlay.winLevelUp = kSuccessWindowTemplate;
  gamePlay.winLevelFailed = kFailureWindowTemplate;
  BuildSounds(engine, gamePlay);
  BuildWorld(engine, gamePlay);

  BuildGamePlayHud(engine);  // with the visit's two wallets
  BuildTargetPanel(engine, gamePlay);
  BuildIntroDialog(engine, gamePlay);

  BuildMobileCanvas(engine, gamePlay);
  BuildSpawner(engine, gamePlay);
}

}  // namespace mf

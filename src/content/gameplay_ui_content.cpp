#include "content/gameplay_ui_content.h"

#include <string>

#include "content/menu_widgets.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "gameplay/hud/game_play_ui_handler.h"
#include "gameplay/minimap/inner_map.h"
#include "gameplay/minimap/map_arrow.h"
#include "gameplay/minimap/map_canvas_controller.h"
#include "gameplay/minimap/marker_group.h"
#include "gameplay/popups/popup_handler.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf {

namespace {

// Windows: centred on the 120 x 40 canvas.
constexpr float kWindowWidth = 64;
constexpr float kWindowHeight = 22;
constexpr float kButtonHeight = 3;

// The minimap is authored in map units (a 100 x 100 panel, markers 6.5 across) and shown
// scaled onto the canvas: twice as many columns as rows, so it looks round in a terminal,
// whose cells are about twice as tall as wide.
constexpr float kMapUnits = 100;
constexpr float kInnerMapUnits = 90;
constexpr Vector2 kMapScale{0.26f, 0.13f};
constexpr Vector2 kMapCentre{104, 17};  // canvas cells: right side, clear of the touch controls
static_assert(kMapCentre.x - kMapUnits * kMapScale.x / 2 > kRadarLeft - 0.01f, "the radar begins at kRadarLeft");

struct ButtonSpec {
  const char* field;
  const char* text;
  Ref<Button> PopupHandler::*slot;
};

// A result or pause window: title, the four figures, a row of buttons along the bottom.
// Panels carry no picture: a terminal would print its name over the figures.
void BuildWindow(GameObject& root, WindowType type, const char* title,
                 std::initializer_list<ButtonSpec> buttons) {
  WindowFrame(root, {(120 - kWindowWidth) / 2, (40 - kWindowHeight) / 2, kWindowWidth, kWindowHeight}, "");
  PopupHandler& popup = root.AddComponent<PopupHandler>();
  popup.windowType = type;

  Label(root, "Title", {2, 1, kWindowWidth - 4, 1}, title);
  const struct {
    const char* caption;
    const char* field;
    Ref<Text> PopupHandler::*slot;
  } figures[] = {
      {"Coins", "txtGold", &PopupHandler::txtGold},
      {"Diamonds", "txtDiamond", &PopupHandler::txtDiamond},
      {"Kills", "txtKills", &PopupHandler::txtKills},
      {"Experience", "txtReward", &PopupHandler::txtReward},
  };
  float row = 4;
  for (const auto& f : figures) {
    Label(root, "Caption", {16, row, 14, 1}, f.caption);
    popup.*f.slot = &Label(root, f.field, {32, row, 16, 1}, "0");
    row += 2;
  }

  const float n = static_cast<float>(buttons.size());
  const float gap = 2;
  const float width = (kWindowWidth - 4 - gap * (n - 1)) / n;
  float x = 2;
  for (const ButtonSpec& b : buttons) {
    popup.*b.slot =
        &ButtonWithLabel(root, b.field, {x, kWindowHeight - kButtonHeight - 2, width, kButtonHeight}, b.text);
    x += width + gap;
  }
}

// The minimap panel: the inner map with its marker group, the player's arrow on top.
GameObject& BuildMiniMap(GameObject& parent) {
  GameObject& panel = UiObject(parent, "miniMap",
                               {kMapCentre.x - kMapUnits / 2, kMapCentre.y - kMapUnits / 2, kMapUnits, kMapUnits});
  panel.pivot = {0.5f, 0.5f};
  panel.rectScale = kMapScale;
  Image& frame = panel.AddComponent<Image>();
  frame.picture = "MiniMap_Frame";  // the view knows the radar by it
  frame.raycastTarget = false;

  const float inset = (kMapUnits - kInnerMapUnits) / 2;
  GameObject& inner = UiObject(panel, "InnerMap", {inset, inset, kInnerMapUnits, kInnerMapUnits});
  inner.pivot = {0.5f, 0.5f};
  Image& ground = inner.AddComponent<Image>();
  ground.raycastTarget = false;
  inner.AddComponent<InnerMap>();

  GameObject& group = UiObject(inner, "MarkerGroup", {0, 0, kInnerMapUnits, kInnerMapUnits});
  group.pivot = {0.5f, 0.5f};
  group.AddComponent<MarkerGroup>();

  constexpr float kArrow = 8;
  GameObject& arrow =
      UiObject(panel, "MapArrow", {(kMapUnits - kArrow) / 2, (kMapUnits - kArrow) / 2, kArrow, kArrow});
  arrow.pivot = {0.5f, 0.5f};
  Image& arrowImage = arrow.AddComponent<Image>();
  arrowImage.picture = "MiniMap_Arrow";
  arrowImage.raycastTarget = false;
  arrow.AddComponent<MapArrow>();

  // Settings after the children, so the controller finds them when it wakes. Within 10 m
  // an animal sits where it is; farther out its marker waits on the rim, pointing the way
  // and fading with the distance, so every target shows from the start of a mission.
  auto& radar = panel.AddComponent<MapCanvasController>();
  radar.radarDistance = kRadarRimMetres;
  radar.hideOutOfRadius = false;
  radar.maxRadarDistance = kRadarFarthestMetres;
  return panel;
}

}  // namespace

void RegisterGamePlayWindowTemplates(Engine& engine) {
  TemplateRegistry& templates = engine.templates();
  templates.Register(kPauseWindowTemplate, [](GameObject& root) {
    BuildWindow(root, WindowType::Pause, "Paused",
                {{"btnResume", "Resume", &PopupHandler::btnResume},
                 {"btnRetart", "Restart", &PopupHandler::btnRetart},
                 {"btnHome", "Home", &PopupHandler::btnHome}});
  });
  templates.Register(kSuccessWindowTemplate, [](GameObject& root) {
    BuildWindow(root, WindowType::LevelUp, "Mission Complete",
                {{"btnNext", "Next", &PopupHandler::btnNext},
                 {"btnRetart", "Restart", &PopupHandler::btnRetart},
                 {"btnHome", "Home", &PopupHandler::btnHome},
                 {"btnDouble", "Double", &PopupHandler::btnDouble}});
  });
  templates.Register(kFailureWindowTemplate, [](GameObject& root) {
    BuildWindow(root, WindowType::LevelFail, "Mission Failed",
                {{"btnRetart", "Restart", &PopupHandler::btnRetart},
                 {"btnHome", "Home", &PopupHandler::btnHome}});
    // Under the figures: what would have helped, after a mission lost to a fighter.
    root.GetComponent<PopupHandler>()->txtAdvice = &Label(root, "txtAdvice", {2, 13, kWindowWidth - 4, 1});
  });
  // The in-play overlay: the keys, on one line above the touch controls.
  templates.Register(kTopOverlayTemplate, [](GameObject& root) {
    root.rect = {30, 24, 60, 1};
    root.AddComponent<Text>().text = "Move: W A S D    Attack: Space";
  });
}

GameObject* BuildGamePlayHud(Engine& engine) {
  GameObject& root = engine.CreateGameObject(GamePlayUIHandler::kTypeName);
  // The wallets first: the HUD takes them from its own object.
  root.AddComponent<CoinManager>();
  root.AddComponent<DiamondManager>();
  GamePlayUIHandler& hud = root.AddComponent<GamePlayUIHandler>();
  GameObject& at = root;  // an empty rect: the widgets are placed on the canvas

  // Top left: the player's animal.
  GameObject& portrait = UiObject(at, "imgPlayer", {1, 1, 10, 5});
  hud.imgPlayer = &portrait.AddComponent<Image>();
  // Two canvas rows apart, so each line keeps a terminal row of its own at 24 rows, and
  // from the top text row down (kTopTextRow), so the name keeps a margin above it.
  constexpr float kRow = kTopTextRow;
  hud.txtPlayerName = &Label(at, "txtPlayerName", {12, kRow, 20, 1}, "");
  hud.txtPlayerLevel = &Label(at, "txtPlayerLevel", {12, kRow + 2, 20, 1}, "LEVEL 1");
  hud.nextLevelSlider = &Bar(at, "nextLevelSlider", {12, kRow + 4, 18, 1});
  hud.txtnextLevel = &Label(at, "txtnextLevel", {31, kRow + 4, 13, 1}, "0/0");
  hud.healthSlider = &Bar(at, "healthSlider", {12, kRow + 6, 18, 1});
  hud.txtHealth = &Label(at, "txtHealth", {31, kRow + 6, 13, 1}, "0/0");

  // Top centre, under the target panel: the countdown.
  GameObject& timer = UiObject(at, "Timer", {52, 6, 16, 3});
  timer.AddComponent<Image>();
  timer.SetActive(false);  // the mission controller shows it when a timed mission starts
  hud.Timer = &timer;
  hud.Timetxt = &Label(timer, "Timetxt", {5, 1, 6, 1}, "00:00");

  // Top right: balances and the pause control.
  Label(at, "Caption", {84, 1, 13, 1}, "Coins");
  hud.txtCoins = &Label(at, "txtCoins", {98, 1, 9, 1}, "0");
  Label(at, "Caption", {84, 3, 13, 1}, "Diamonds");
  hud.txtDiamonds = &Label(at, "txtDiamonds", {98, 3, 9, 1}, "0");
  hud.btnPause = &ButtonWithLabel(at, "btnPause", {108, 1, 11, 3}, "Pause");
  hud.winPause = kPauseWindowTemplate;

  hud.miniMap = &BuildMiniMap(at);
  return &root;
}

}  // namespace mf

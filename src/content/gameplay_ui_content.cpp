#include "content/gameplay_ui_content.h"

#include <string>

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

GameObject& UiObject(Engine& engine, std::string name, Rect rect, GameObject* parent) {
  GameObject& o = engine.CreateGameObject(std::move(name), parent);
  o.rect = rect;
  return o;
}

Text& Label(Engine& engine, std::string name, Rect rect, GameObject* parent, std::string text) {
  Text& label = UiObject(engine, std::move(name), rect, parent).AddComponent<Text>();
  label.text = std::move(text);
  return label;
}

Button& MakeButton(Engine& engine, std::string name, Rect rect, GameObject* parent, std::string text) {
  GameObject& o = UiObject(engine, std::move(name), rect, parent);
  o.AddComponent<Text>().text = std::move(text);
  return o.AddComponent<Button>();
}

// A bar that shows a figure; the player cannot drag it.
Slider& Bar(Engine& engine, std::string name, Rect rect, GameObject* parent) {
  Slider& bar = UiObject(engine, std::move(name), rect, parent).AddComponent<Slider>();
  bar.interactable = false;
  return bar;
}

struct ButtonSpec {
  const char* field;
  const char* text;
  Ref<Button> PopupHandler::*slot;
};

// A result or pause window: title, the four figures, a row of buttons along the bottom.
// Panels carry no picture: a terminal would print its name over the figures.
void BuildWindow(GameObject& root, WindowType type, const char* title,
                 std::initializer_list<ButtonSpec> buttons) {
  Engine& engine = root.engine();
  root.rect = {(120 - kWindowWidth) / 2, (40 - kWindowHeight) / 2, kWindowWidth, kWindowHeight};
  root.AddComponent<Image>();
  PopupHandler& popup = root.AddComponent<PopupHandler>();
  popup.windowType = type;

  Label(engine, "Title", {2, 1, kWindowWidth - 4, 1}, &root, title);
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
    Label(engine, "Caption", {16, row, 14, 1}, &root, f.caption);
    popup.*f.slot = &Label(engine, f.field, {32, row, 16, 1}, &root, "0");
    row += 2;
  }

  const float n = static_cast<float>(buttons.size());
  const float gap = 2;
  const float width = (kWindowWidth - 4 - gap * (n - 1)) / n;
  float x = 2;
  for (const ButtonSpec& b : buttons) {
    popup.*b.slot = &MakeButton(engine, b.field, {x, kWindowHeight - kButtonHeight - 2, width, kButtonHeight},
                                &root, b.text);
    x += width + gap;
  }
}

// The minimap panel: the inner map with its marker group, the player's arrow on top.
GameObject& BuildMiniMap(Engine& engine, GameObject* parent) {
  GameObject& panel = UiObject(engine, "miniMap",
                               {kMapCentre.x - kMapUnits / 2, kMapCentre.y - kMapUnits / 2, kMapUnits, kMapUnits},
                               parent);
  panel.pivot = {0.5f, 0.5f};
  panel.rectScale = kMapScale;
  Image& frame = panel.AddComponent<Image>();
  frame.raycastTarget = false;

  const float inset = (kMapUnits - kInnerMapUnits) / 2;
  GameObject& inner = UiObject(engine, "InnerMap", {inset, inset, kInnerMapUnits, kInnerMapUnits}, &panel);
  inner.pivot = {0.5f, 0.5f};
  Image& ground = inner.AddComponent<Image>();
  ground.raycastTarget = false;
  inner.AddComponent<InnerMap>();

  GameObject& group = UiObject(engine, "MarkerGroup", {0, 0, kInnerMapUnits, kInnerMapUnits}, &inner);
  group.pivot = {0.5f, 0.5f};
  group.AddComponent<MarkerGroup>();

  constexpr float kArrow = 8;
  GameObject& arrow = UiObject(engine, "MapArrow",
                               {(kMapUnits - kArrow) / 2, (kMapUnits - kArrow) / 2, kArrow, kArrow}, &panel);
  arrow.pivot = {0.5f, 0.5f};
  Image& arrowImage = arrow.AddComponent<Image>();
  arrowImage.picture = "MiniMap_Arrow";
  arrowImage.raycastTarget = false;
  arrow.AddComponent<MapArrow>();

  // Settings after the children, so the controller finds them when it wakes.
  panel.AddComponent<MapCanvasController>();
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
  GameObject* at = &root;  // an empty rect: the widgets are placed on the canvas

  // Top left: the player's animal.
  GameObject& portrait = UiObject(engine, "imgPlayer", {1, 1, 10, 5}, at);
  hud.imgPlayer = &portrait.AddComponent<Image>();
  hud.txtPlayerName = &Label(engine, "txtPlayerName", {12, 1, 20, 1}, at, "");
  hud.txtPlayerLevel = &Label(engine, "txtPlayerLevel", {12, 2, 20, 1}, at, "LEVEL 1");
  hud.nextLevelSlider = &Bar(engine, "nextLevelSlider", {12, 3, 18, 1}, at);
  hud.txtnextLevel = &Label(engine, "txtnextLevel", {31, 3, 13, 1}, at, "0/0");
  hud.healthSlider = &Bar(engine, "healthSlider", {12, 5, 18, 1}, at);
  hud.txtHealth = &Label(engine, "txtHealth", {31, 5, 13, 1}, at, "0/0");

  // Top centre, under the target panel: the countdown.
  GameObject& timer = UiObject(engine, "Timer", {52, 6, 16, 3}, at);
  timer.AddComponent<Image>();
  hud.Timer = &timer;
  hud.Timetxt = &Label(engine, "Timetxt", {5, 1, 6, 1}, &timer, "00:00");

  // Top right: balances and the pause control.
  Label(engine, "Caption", {84, 1, 13, 1}, at, "Coins");
  hud.txtCoins = &Label(engine, "txtCoins", {98, 1, 9, 1}, at, "0");
  Label(engine, "Caption", {84, 3, 13, 1}, at, "Diamonds");
  hud.txtDiamonds = &Label(engine, "txtDiamonds", {98, 3, 9, 1}, at, "0");
  hud.btnPause = &MakeButton(engine, "btnPause", {108, 1, 11, 3}, at, "Pause");
  hud.winPause = kPauseWindowTemplate;

  hud.miniMap = &BuildMiniMap(engine, at);
  return &root;
}

}  // namespace mf

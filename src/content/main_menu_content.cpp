/*
 * Assembles the main menu, the exit prompt, the settings window and the animals' display models as
 * builder functions, each run on a root object when its template is used. The three screen
 * builders add the screen's own component to the root, then create the child widgets and tie them
 * to it. The tie takes two forms: a control receives a lambda that calls an operation on the
 * component, while other widgets are only stored in its fields and get no click handler here.
 * Registration fills the engine's template table and needs the animal roster to be loaded already.
 */
#include "content/main_menu_content.h"

#include <string>

#include "content/links_content.h"
#include "content/menu_widgets.h"
#include "data/game_data.h"
#include "menus/main_menu/exit_manager.h"
#include "menus/main_menu/main_menu.h"
#include "menus/main_menu/other_game_ad.h"
#include "menus/settings_sound/settings_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf {
namespace {

// The privacy panel of the menu starts hidden: the splash asks on every start already.
void BuildMenuPrivacyPanel(GameObject& root, MainMenu& menu) {
  // A window of its own: the player accepts or declines before using the menu.
  GameObject& panel = UiObject(root, "Privacypolicy", {});
  panel.SetActive(false);
  // Replaces the empty rectangle the panel was created with. The caption and buttons below are
  // placed relative to it, so Accept at column 6 lands on column 36 of the menu.
  WindowFrame(panel, {30, 10, 60, 18}, "Panel_Privacy");
  Caption(panel, {2, 1, 56, 6},
          "We use your device's data to show you ads and to improve the game. Accept to go on "
          "playing.");
  Control(panel, "AcceptPrivacy", {6, 12, 20, 3}, "Accept", menu, [](MainMenu& m) { m.AcceptPrivacy(); });
  Control(panel, "Decline", {34, 12, 20, 3}, "Decline", menu, [](MainMenu& m) { m.Decline(); });
  menu.Privacypolicy = &panel;
}

// The component is added before any widget because the controls bind to it and the privacy panel
// stores its address in it.
void BuildMenu(GameObject& root) {
  root.rect = {0, 0, 120, 40};
  auto& menu = root.AddComponent<MainMenu>();
  // These are template names, not objects: each must match a name registered at the end of this
  // file, or the menu has nothing to create the window from.
  menu.winExit = kExitTemplate;
  menu.winSettings = kSettingsTemplate;
  menu.ratLink = kRatLink;
  menu.promo1Link = kPromo1Link;

  Caption(root, {45, 2, 30, 1}, "MARROWFEN");
  Caption(root, {40, 3, 40, 1}, "Hunt the wild");
  Control(root, "Play", {46, 30, 28, 4}, "Play", menu, [](MainMenu& m) { m.Play(); });
  // Unlike its neighbours, this button is handed to the menu through a field, with no click
  // handler attached here.
  menu.btnSettings = &ButtonWithLabel(root, "btnSettings", {2, 35, 16, 3}, "Settings");
  Control(root, "OnExitClick", {102, 35, 16, 3}, "Exit", menu, [](MainMenu& m) { m.OnExitClick(); });
  Control(root, "Rat", {2, 1, 16, 3}, "More games", menu, [](MainMenu& m) { m.Rat(); });
  Control(root, "promo1", {102, 1, 16, 3}, "New game", menu, [](MainMenu& m) { m.promo1(); });

  // A blank row between the caption and the first button, so a 24-row terminal keeps them
  // on rows of their own.
  GameObject& others = UiObject(root, "OtherGames", {2, 7, 16, 13});
  Caption(others, {0, 0, 16, 1}, "Our games");
  for (std::size_t i = 0; i < std::size(kOtherGameLinks); ++i) {
    // Buttons are three rows high with a one-row gap: the first starts at row 2, the second at row
    // 6. A third would end exactly at the container's row 13; a fourth would start below it.
    const float y = 2 + 4.0f * static_cast<float>(i);
    GameObject& button = ButtonWithLabel(others, "OtherGameADOnClick" + std::to_string(i), {0, y, 16, 3},
                                         "Game " + std::to_string(i + 1))
                             .gameObject();
    auto& ad = button.AddComponent<OtherGameAD>();
    // The handler outlives this loop pass, so it owns a copy of the link and holds the component
    // through a Ref. That Ref is tested on each click, and a click does nothing once it yields
    // null.
    button.GetComponent<Button>()->onClick.Add([self = Ref<OtherGameAD>(&ad), link = std::string(kOtherGameLinks[i])] {
      if (OtherGameAD* a = self.get()) a->OtherGameADOnClick(link);
    });
  }

  BuildMenuPrivacyPanel(root, menu);
}

// Both answers are passed to ExitManager as button fields, without handlers here.
void BuildExitPrompt(GameObject& root) {
  WindowFrame(root, {35, 13, 50, 14}, "Panel_Exit");
  Caption(root, {10, 2, 30, 1}, "Do you want to quit?");
  auto& prompt = root.AddComponent<ExitManager>();
  prompt.btnYes = &ButtonWithLabel(root, "btnYes", {5, 8, 16, 3}, "Yes");
  prompt.btnNo = &ButtonWithLabel(root, "btnNo", {29, 8, 16, 3}, "No");
}

void BuildSettings(GameObject& root) {
  WindowFrame(root, {20, 4, 80, 32}, "Panel_Settings");
  auto& settings = root.AddComponent<SettingsManager>();
  Caption(root, {2, 1, 20, 1}, "Settings");

  Caption(root, {2, 4, 16, 1}, "Music");
  // Both sound sliders run from 0 to 1, so a volume goes in as a fraction. Only the range is set
  // here, not the starting value.
  settings.MusicSlider = &SliderWidget(root, "MusicSlider", {24, 4, 46, 1}, 0, 1);
  Caption(root, {2, 7, 20, 1}, "Button sounds");
  settings.ClikSoundSlider = &SliderWidget(root, "ClikSoundSlider", {24, 7, 46, 1}, 0, 1);

  // Quality: the level in force is marked; Previous and Next step through the three.
  static const char* const kLevels[] = {"Low", "Medium", "High"};
  Caption(root, {2, 11, 16, 1}, "Quality");
  Control(root, "Previous", {20, 10, 6, 3}, "<", settings, [](SettingsManager& s) { s.Previous(); });
  // The marks are pushed in level order, so index 0 is Low and index 2 is High; reordering the
  // labels would make the marks disagree. Columns are 28, 40 and 52, and the last level ends at
  // 63, just before Next at 64.
  for (int i = 0; i < 3; ++i) {
    GameObject& level = UiObject(root, "QualityLevel" + std::to_string(i), {28.0f + 12.0f * static_cast<float>(i), 10, 11, 3});
    Caption(level, {1, 1, 9, 1}, kLevels[i]);
    // Stored as the whole object rather than the image, so a mark can be switched on and off. All
    // three are still active when the builder returns.
    settings.selectedQuality.push_back(&Picture(level, "selectedQuality" + std::to_string(i), {0, 2, 11, 1}, "Selected").gameObject());
  }
  Control(root, "Next", {64, 10, 6, 3}, ">", settings, [](SettingsManager& s) { s.Next(); });

  // The separate low / medium / high choice, each button with its mark.
  Caption(root, {2, 16, 16, 1}, "Detail");
  using Choice = void (SettingsManager::*)();
  // Pairs each button's object name and visible label with the member function it calls. The name
  // follows the operation's spelling, so "mediam" can differ from its label "Medium".
  static const struct {
    const char* name;
    const char* label;
    Choice call;
  } kChoices[] = {{"Low", "Low", &SettingsManager::Low},
                  {"mediam", "Medium", &SettingsManager::mediam},
                  {"high", "High", &SettingsManager::high}};
  for (int i = 0; i < 3; ++i) {
    const Choice call = kChoices[i].call;
    Button& button = Control(root, kChoices[i].name, {20.0f + 17.0f * static_cast<float>(i), 15, 15, 3},
                             kChoices[i].label, settings, [call](SettingsManager& s) { (s.*call)(); });
    // Row 3 is directly under the three-row button. As above, the position in the list is the
    // choice's index.
    settings.image.push_back(&Picture(button.gameObject(), "image" + std::to_string(i), {0, 3, 15, 1}, "Selected").gameObject());
  }

  Control(root, "BackBtn", {2, 27, 16, 3}, "Back", settings, [](SettingsManager& s) { s.BackBtn(); });
}

// A menu model: the animal's own look on a stand, nothing that moves or hunts.
void BuildDisplayModel(GameObject& root, const std::string& picture) {
  root.AddComponent<MeshRenderer>().material.mainTexture = picture;
}

}  // namespace

// Only a leading "Player_" is removed; any other name is kept whole, so "Lion" also gives
// "Model_Lion". Two animals differing only in that prefix would therefore share one template name.
// Registration and the menu scene both call this, which keeps their names in step.
std::string DisplayModelTemplate(const std::string& characterObject) {
  const std::string prefix = "Player_";
  const std::string key = characterObject.starts_with(prefix) ? characterObject.substr(prefix.size()) : characterObject;
  return "Model_" + key;
}

void RegisterMainMenuTemplates(Engine& engine) {
  auto& templates = engine.templates();
  templates.Register(kMenuTemplate, BuildMenu);
  templates.Register(kExitTemplate, BuildExitPrompt);
  templates.Register(kSettingsTemplate, BuildSettings);
  // The roster is read once, at registration: an animal added later has no display model template.
  for (const Characters& animal : engine.Service<GameData>().charactersData.characters) {
    // The picture name is copied into the lambda, so the builder does not depend on the roster
    // entry when it runs.
    templates.Register(DisplayModelTemplate(animal.characterObject),
                       [picture = animal.characterShownSprite](GameObject& root) { BuildDisplayModel(root, picture); });
  }
}

}  // namespace mf

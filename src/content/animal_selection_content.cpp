/*
 * Builds the object trees of the top panel, the store window and the animal selection screen. Each
 * builder is registered under a template name; it lays out the widgets, adds the controller
 * components and stores the widgets in the controllers' fields, while the behaviour stays in the
 * controllers. Rectangles are x, y, width and height in cells, relative to the parent object, on a
 * canvas 120 wide and 40 high. A widget that is moved must therefore be checked against its
 * neighbours and its parent's size.
 */
#include "content/animal_selection_content.h"

#include <string>
#include <utility>

#include "content/game_data_content.h"
#include "content/gameplay_animal_content.h"
#include "content/links_content.h"
#include "content/menu_widgets.h"
#include "data/game_data.h"
#include "menus/animal_selection/character_selection.h"
#include "menus/attributes/attribute_manager.h"
#include "menus/attributes/player_attack_manager.h"
#include "menus/attributes/player_defence_manager.h"
#include "menus/attributes/player_health_manager.h"
#include "menus/attributes/player_speed_manager.h"
#include "menus/skills/skills_manager.h"
#include "menus/top_panel_store/store_manager.h"
#include "menus/top_panel_store/top_panel_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf {
namespace {

// ---------------------------------------------------------------------------------------
// Top panel: the strip across the top of the canvas.

void BuildTopPanel(GameObject& root, GameData& data) {
  root.rect = {0, 0, 120, 4};
  auto& panel = root.AddComponent<TopPanelController>();
  // Points into the GameData service instead of copying, so that service must outlive the panel.
  panel.charactersData = &data.charactersData;
  // A template name, not an object: the store window is registered separately at the end of this
  // file.
  panel.winStore = kStoreTemplate;

  Control(root, "OnBackButtonClick", {1, 0, 10, 3}, "Back", panel,
          [](TopPanelController& p) { p.OnBackButtonClick(); });
  panel.imgPlayerProfile = &Picture(root, "imgPlayerProfile", {12, 0, 6, 3});
  // The name and the experience share the top row and the bar runs under both: on a phone
  // a row of text is taller than a canvas row, so two rows of text would touch.
  panel.txtPlayerName = &Label(root, "txtPlayerName", {19, kTopTextRow, 16, 1});
  Caption(root, {36, kTopTextRow, 4, 1}, "XP");
  panel.txtLevelUpRequiredScore = &Label(root, "txtLevelUpRequiredScore", {40, kTopTextRow, 13, 1});
  // Starts under the name at x 19 and is 34 wide, so it ends at 53, level with the end of the
  // experience figure above (40 + 13).
  panel.scoreSlider = &Bar(root, "scoreSlider", {19, 2, 34, 1});

  // Captions and figures keep a gap of two cells or more, so they stay apart on a terminal
  // narrower than the canvas.
  Caption(root, {55, 1, 9, 1}, "Coins");
  panel.txtCoins = &Label(root, "txtCoins", {65, 1, 12, 1});
  Caption(root, {79, 1, 13, 1}, "Diamonds");
  panel.txtDiamonds = &Label(root, "txtDiamonds", {93, 1, 10, 1});
  panel.btnStore = &ButtonWithLabel(root, "btnStore", {104, 0, 14, 3}, "Store");
}

// ---------------------------------------------------------------------------------------
// Store window: an overlay in the middle of the canvas.

void BuildStore(GameObject& root) {
  // Centred on the canvas: 20 cells are left on either side of the 80, and 6 rows above and below
  // the 28.
  WindowFrame(root, {20, 6, 80, 28}, "Panel_Store");
  auto& store = root.AddComponent<StoreManager>();

  Caption(root, {2, 1, 10, 1}, "Store");
  // Each caption leaves its figure room for a blank between them at 80 columns.
  Caption(root, {20, 1, 9, 1}, "Coins");
  store.txtCoins = &Label(root, "txtCoins", {29, 1, 12, 1});
  Caption(root, {42, 1, 14, 1}, "Diamonds");
  store.txtDiamonds = &Label(root, "txtDiamonds", {56, 1, 13, 1});
  Control(root, "Dispose", {70, 0, 9, 3}, "Close", store, [](StoreManager& s) { s.Dispose(); });

  static const char* const kTabs[] = {"Gifts", "Coins", "Diamonds", "Packages"};
  // Tabs are 18 wide and 19 apart, at x 2, 21, 40 and 59, so the last ends at 77 inside the
  // 80-wide window. StoreManager counts its panels from 1, hence i + 1 in both the object name and
  // the call.
  for (int i = 0; i < 4; ++i) {
    Control(root, "OnPanelButtonClick" + std::to_string(i + 1),
            {2.0f + 19.0f * static_cast<float>(i), 4, 18, 3}, kTabs[i], store,
            [i](StoreManager& s) { s.OnPanelButtonClick(i + 1); });
  }

  // Makes one store page with its text. All four pages take the same rectangle, starting one row
  // below the tabs (4 + 3 = 7), so they lie on top of one another; none is hidden here.
  auto panel = [&](const char* name, const char* text) {
    GameObject& p = UiObject(root, name, {2, 8, 76, 18});
    Label(p, "Text", {1, 1, 74, 6}, text);
    return Ref<GameObject>(&p);
  };
  store.winGifts = panel("winGifts", "Gifts: no gift is waiting. Come back after your next hunt.");
  store.winCoins =
      panel("winCoins",
            "Coins: every mission won pays coins, and every kill in survival pays 50. Spend them "
            "on animals and attribute upgrades.");
  store.winDiamonds = panel(
      "winDiamonds", "Diamonds: missions pay diamonds too. Spend them on animals and skills.");
  store.winPackages = panel("winPackages", "Packages: no package is on offer yet.");
}

// ---------------------------------------------------------------------------------------
// Animal selection screen: below the top panel, tabs across its top, the screen's own
// buttons down its right side.

void BuildCustomizationTab(GameObject& tab, CharacterSelection& screen) {
  Control(tab, "LeftClick", {2, 8, 6, 3}, "<", screen,
          [](CharacterSelection& s) { s.LeftClick(); });
  screen.imgCharacter = &Picture(tab, "imgCharacter", {10, 1, 30, 18});
  Control(tab, "RightClick", {42, 8, 6, 3}, ">", screen,
          [](CharacterSelection& s) { s.RightClick(); });
  screen.txtPlayerName = &Label(tab, "txtPlayerName", {52, 1, 40, 1});
  screen.txtPlayerDescription = &Label(tab, "txtPlayerDescription", {52, 3, 48, 8});
  // Each price lives in its buy control, beside its caption, so it goes with the control
  // when an owned animal hides them.
  screen.btnBuyWithCoins =
      &ButtonWithLabel(tab, "btnBuyWithCoins", {52, 13, 22, 3}, "Buy with coins");
  // The button is 22 wide and its price starts at 24, so the figure stands two cells to the right
  // of it, at 52 + 24 = 76 in the tab. The diamond price below follows the same rule.
  screen.txtPriceCoins = &Label(screen.btnBuyWithCoins->gameObject(), "txtPriceCoins", {24, 1, 12, 1});
  screen.btnBuyWithDiamonds =
      &ButtonWithLabel(tab, "btnBuyWithDiamonds", {52, 17, 22, 3}, "Buy with diamonds");
  screen.txtPriceDiamonds = &Label(screen.btnBuyWithDiamonds->gameObject(), "txtPriceDiamonds", {24, 1, 12, 1});
}

// One upgrade row, named after its class: title, level, price and the plus button.
template <class Row>
void UpgradeRow(GameObject& tab, float y, const char* title, Ref<Text> Row::*level,
                const char* levelName) {
  // Row must provide kTypeName, txtPrice and btnPlus. Only the level label has a different field
  // name in each class, which is why the caller passes it as a member pointer.
  GameObject& row = UiObject(tab, Row::kTypeName, {40, y, 60, 3});
  // One line high, so the button stays on its row's line at any terminal height.
  Caption(row, {0, 1, 16, 1}, title);
  auto& manager = row.template AddComponent<Row>();
  manager.*level = &Label(row, levelName, {16, 1, 6, 1});
  manager.txtPrice = &Label(row, "txtPrice", {24, 1, 10, 1});
  manager.btnPlus = &ButtonWithLabel(row, "btnPlus", {34, 1, 6, 1}, "+");
}

void BuildAttributesTab(GameObject& tab) {
  auto& manager = tab.AddComponent<AttributeManager>();
  // Ties a caption to the AttributeManager field that receives its label, so a new figure needs
  // just one more entry in the table.
  struct Figure {
    const char* caption;
    Ref<Text> AttributeManager::*label;
    const char* name;
  };
  static const Figure kFigures[] = {
      {"Level", &AttributeManager::txtPlayerLevel, "txtPlayerLevel"},
      {"Experience", &AttributeManager::txtUserXP, "txtUserXP"},
      {"Animals hunted", &AttributeManager::txtTotalHuntedAnimals, "txtTotalHuntedAnimals"},
      {"Health", &AttributeManager::txtPlayerHealth, "txtPlayerHealth"},
      {"Movement speed", &AttributeManager::txtMovementSpeed, "txtMovementSpeed"},
      {"Damage", &AttributeManager::txtDamage, "txtDamage"},
      {"Attack speed", &AttributeManager::txtAttackSpeed, "txtAttackSpeed"},
      {"Defence", &AttributeManager::txtDefence, "txtDefence"},
  };
  // Figures stand on every second row: the eight entries take y 1, 3, 5 and so on to 15. Their
  // labels end at x 39 (25 + 14), just short of the upgrade rows at 40.
  float y = 1;
  for (const Figure& f : kFigures) {
    Caption(tab, {2, y, 22, 1}, f.caption);
    manager.*f.label = &Label(tab, f.name, {25, y, 14, 1});
    y += 2;
  }

  // Column heads for the upgrade rows. A row starts at x 40 and holds its level at 16 and its
  // price at 24, which makes 56 and 64 in the tab; move them together.
  Caption(tab, {56, 0, 7, 1}, "Level");
  Caption(tab, {64, 0, 10, 1}, "Price");
  // Each row is 3 high and they start 4 apart, which leaves one blank row between them.
  UpgradeRow(tab, 1, "Health", &PlayerHealthManager::txtcurrentHealth, "txtcurrentHealth");
  UpgradeRow(tab, 5, "Attack", &PlayerAttackManager::txtcurrentAttack, "txtcurrentAttack");
  UpgradeRow(tab, 9, "Defence", &PlayerDefenceManager::txtcurrentDefence, "txtcurrentDefence");
  UpgradeRow(tab, 13, "Speed", &PlayerSpeedManager::txtcurrentSpeed, "txtcurrentSpeed");
}

void BuildSkillsTab(GameObject& tab) {
  auto& manager = tab.AddComponent<SkillsManager>();
  // The part of a skill that is authored here; its name and figures come from the profile data.
  struct Shown {
    const char* detail;
    int priceDiamond;
    const char* picture;
  };
  // In the order of the profile's skills (kSkillNames), whose damage and cool-down they show.
  static const Shown kSkills[] = {
      {"Leap onto the prey from a standstill and strike before it can turn.", 5, "Skill_Pounce"},
      {"A roar that freezes the animals around you for a moment.", 10, "Skill_Roar"},
      {"A burst of fury: attack after attack with no pause between them.", 20, "Skill_Frenzy"},
      {"One bite at the throat that brings down even the largest prey.", 35, "Skill_KillingBite"},
  };
  // The loop below uses one index for both tables, so a skill added to only one of them must stop
  // the build.
  static_assert(std::size(kSkills) == std::size(kSkillNames));
  // Held as a copy, so the figures stay valid through the loop whatever becomes of the object they
  // were read from.
  const auto figures = AuthoredPlayerData().player.skills;
  // The button index and the position in manager.skills must agree, since OnSkillClick receives
  // the index. Both follow from this one loop: button 2, for example, sits at y 1 + 4 * 2 = 9 and
  // its skill is the third one pushed.
  for (std::size_t i = 0; i < std::size(kSkills); ++i) {
    const int index = static_cast<int>(i);
    Button& button = Control(tab, "OnSkillClick" + std::to_string(i),
                             {2, 1 + 4.0f * static_cast<float>(i), 24, 3}, kSkillNames[i], manager,
                             [index](SkillsManager& m) { m.OnSkillClick(index); });
    SkillsManager::Skill skill;
    skill.name = kSkillNames[i];
    skill.skillDetail = kSkills[i].detail;
    skill.priceDiamond = kSkills[i].priceDiamond;
    skill.spriteSkill = kSkills[i].picture;
    // The authored profile may list fewer skills than the tables; the rest keep the default damage
    // and cool-down of SkillsManager::Skill.
    if (i < figures.size()) {
      skill.damagePercent = figures[i].damagePercent;
      skill.coolDownTime = figures[i].coolDownTime;
    }
    // A child of the skill's button, inside its 24 cells (20 + 3 = 23), so it moves with the
    // button. The skill keeps the whole object, not just the picture component.
    skill.imgLock = &Picture(button.gameObject(), "imgLock", {20, 0, 3, 1}, "Lock").gameObject();
    manager.skills.push_back(std::move(skill));
  }
  manager.imgSkill = &Picture(tab, "imgSkill", {30, 1, 16, 8});
  manager.txtSkillHeader = &Label(tab, "txtSkillHeader", {48, 1, 40, 1});
  manager.txtSkillDetail = &Label(tab, "txtSkillDetail", {48, 3, 52, 5});
  manager.txtDamagePercent = &Label(tab, "txtDamagePercent", {48, 9, 24, 1});
  manager.txtCoolDownTime = &Label(tab, "txtCoolDownTime", {48, 10, 24, 1});
  Caption(tab, {48, 12, 14, 1}, "Diamonds");
  manager.txtSkillPrice = &Label(tab, "txtSkillPrice", {62, 12, 8, 1});
  // Unlike the price buttons of the customization tab, this one gets its click handler here as
  // well as being stored in a field.
  manager.btnBuySkill = &Control(tab, "btnBuySkill", {48, 14, 22, 3}, "Buy skill", manager,
                                 [](SkillsManager& m) { m.OnSkillBuyClick(); });
}

void BuildCharacterSelection(GameObject& root, GameData& data) {
  // Starts right below the 4-row top panel and fills the remaining 36 rows of the canvas.
  root.rect = {0, 4, 120, 36};
  auto& screen = root.AddComponent<CharacterSelection>();
  screen.charactersData = &data.charactersData;
  // A name, not an object: this builder creates no settings window.
  screen.winSettings = "winSettings";
  screen.shareLinkPrefix = kShareLinkPrefix;
  screen.rateLinkPrefix = kRateLinkPrefix;
  // The model stage: the shown animal stands before this camera.
  screen.mainCamera = &root.engine().CreateGameObject("mainCamera", &root);

  static const char* const kTabs[] = {"Customize", "Attributes", "Skills"};
  static const char* const kMarks[] = {"selectedCustomization", "selectedAttribute",
                                       "selectedSkills"};
  // Member pointers in the same order as kTabs and kMarks, so index i picks the caption, the
  // mark's name and the field of one tab. The three arrays must be reordered together.
  Ref<GameObject> CharacterSelection::*const kMarkFields[] = {
      &CharacterSelection::selectedCustomization, &CharacterSelection::selectedAttribute,
      &CharacterSelection::selectedSkills};
  // Tab indices start at 0 here, unlike the store's: TopButtonsClick(0) is Customize, 1 Attributes
  // and 2 Skills.
  for (int i = 0; i < 3; ++i) {
    Button& tab = Control(root, "TopButtonsClick" + std::to_string(i),
                          {2.0f + 20.0f * static_cast<float>(i), 0, 19, 3}, kTabs[i], screen,
                          [i](CharacterSelection& s) { s.TopButtonsClick(i); });
    // The tab button is 3 rows high and the mark starts at y 3, so it shows as an underline
    // directly beneath its own tab.
    screen.*kMarkFields[i] =
        &Picture(tab.gameObject(), kMarks[i], {0, 3, 19, 1}, "Mark_SelectedTab").gameObject();
  }

  // This button and the other plain ones around it get no handler here; the screen just receives
  // them in its fields.
  screen.btnSettings = &ButtonWithLabel(root, "btnSettings", {104, 0, 14, 3}, "Settings");
  screen.btnStore = &ButtonWithLabel(root, "btnStore", {104, 4, 14, 3}, "Store");
  screen.btnRate = &ButtonWithLabel(root, "btnRate", {104, 8, 14, 3}, "Rate");
  screen.btnShare = &ButtonWithLabel(root, "btnShare", {104, 12, 14, 3}, "Share");
  screen.imgCharacterProfile = &Picture(root, "imgCharacterProfile", {2, 31, 16, 4});
  screen.btnPlay = &ButtonWithLabel(root, "btnPlay", {92, 31, 26, 4}, "Play");

  // The three tab windows share this rectangle: it starts below the tab marks, ends at x 102
  // before the right-hand buttons at 104, and at y 30 above the profile picture and Play at 31.
  GameObject& customization = UiObject(root, "winCusomization", {0, 5, 102, 25});
  BuildCustomizationTab(customization, screen);
  screen.winCusomization = &customization;

  // The other two tabs first wake when the player opens them.
  GameObject& attributes = UiObject(root, "winAttribute", {0, 5, 102, 25});
  // Set inactive before the tab is built, so its managers are added to an object that is already
  // asleep and cannot wake while their labels are still unset.
  attributes.SetActive(false);
  BuildAttributesTab(attributes);
  screen.winAttribute = &attributes;

  GameObject& skills = UiObject(root, "winSkills", {0, 5, 102, 25});
  // The same order as for the attributes tab: inactive first, then filled, so SkillsManager finds
  // its full skill list when it wakes.
  skills.SetActive(false);
  BuildSkillsTab(skills);
  screen.winSkills = &skills;
}

}  // namespace

void RegisterAnimalSelectionTemplates(Engine& engine) {
  auto& templates = engine.templates();
  // The builders capture nothing and fetch GameData through the root's own engine when they run,
  // so registering needs no game data yet.
  templates.Register(kTopPanelTemplate, [](GameObject& root) {
    BuildTopPanel(root, root.engine().Service<GameData>());
  });
  templates.Register(kStoreTemplate, [](GameObject& root) { BuildStore(root); });
  templates.Register(kCharacterSelectionTemplate, [](GameObject& root) {
    BuildCharacterSelection(root, root.engine().Service<GameData>());
  });
  // The selection screen shows the roster's own models.
  RegisterGamePlayAnimalTemplates(engine);
}

}  // namespace mf

/*
 * Opens the animal selection screen, presses its controls and checks what each press leaves
 * behind: label texts, visible buttons, roster entries, stored prefs, logged lines, sounds and the
 * roster file. Most checks go through object names in the live scene, while roster() reads the
 * shared data the screen works on. Browsing changes the animal on display; owning that animal is
 * what lets it become the current one. The tests therefore compare the displayed animal with
 * GlobalValue::CurrentPlayer(), which may differ.
 */
#include "menus/animal_selection/character_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/global_value.h"
#include "menus/shop_fixture.h"
#include "menus/top_panel_store/top_panel_controller.h"
#include "platform/android/android_activity.h"
#include "platform/engine/files.h"
#include "platform/engine/image.h"
#include "platform/serialization/string_stream.h"

namespace mf {
namespace {

using ::testing::HasSubstr;

class CharacterSelectionTest : public testing::ShopTest {
 protected:
  // Dereferences the instance unchecked, so a selection screen must be open when this is called.
  CharacterSelection& selection() { return *CharacterSelection::Instance(); }
  const std::vector<Characters>& roster() { return data().charactersData.characters; }
  // The displayed animal's model hangs under mainCamera, so the child count tells whether an old
  // model was left behind. The lookup is not checked for null: call this while the screen is open,
  // since mainCamera goes away with it.
  std::size_t Models() { return engine().Find("mainCamera")->children().size(); }
  // The roster document as the file holds it.
  std::string RosterFile() {
    // A missing file turns into a marker text, so a search in it simply finds nothing and the
    // failure message shows why.
    const auto bytes = files::ReadAll(CharactersData::FilePath());
    if (!bytes) return "<missing>";
    return serialization::ReadStringStream(*bytes).text;
  }
};

// The lion is owned from the start, hence a play button and no buy buttons.
TEST_F(CharacterSelectionTest, OpensOnTheCurrentAnimalWithThePanelsBalance) {
  OpenSelection();
  EXPECT_EQ(shownScreen(), Screens::CharacterSelection);
  EXPECT_EQ(Read("winTopPanel/txtCoins"), "2000");
  EXPECT_EQ(Read("txtDiamonds"), "0");
  EXPECT_EQ(Read("characterSelectionObj/winCusomization/txtPlayerName"), "Lion");
  EXPECT_TRUE(Shown("btnPlay"));
  EXPECT_FALSE(Shown("btnBuyWithCoins"));
  EXPECT_FALSE(Shown("btnBuyWithDiamonds"));
  EXPECT_TRUE(Shown("selectedCustomization"));
  EXPECT_FALSE(Shown("winAttribute"));
  EXPECT_EQ(Models(), 1u);
  EXPECT_EQ(engine().Find("imgCharacterProfile")->GetComponent<Image>()->picture, "Sprite_Lion");
}

// Starts at index 0: one step left must land on the last entry, and one step right from there must
// return to 0.
TEST_F(CharacterSelectionTest, BrowsingWrapsAndOnlyAnOwnedAnimalBecomesCurrent) {
  OpenSelection();
  Click("LeftClick");  // from the first to the last
  EXPECT_EQ(Read("winCusomization/txtPlayerName"), "White Lion");
  EXPECT_EQ(Read("txtPriceCoins"), "12000");
  EXPECT_EQ(Read("txtPriceDiamonds"), "80");
  EXPECT_TRUE(Shown("btnBuyWithCoins"));
  EXPECT_TRUE(Shown("btnBuyWithDiamonds"));
  EXPECT_FALSE(Shown("btnPlay"));
  // The locked animal is on display, yet the current index does not follow it.
  EXPECT_EQ(GlobalValue::CurrentPlayer(), 0);  // still the lion
  // Showing a locked animal clears the selected flag on the whole roster, the lion included,
  // although the lion remains the current player.
  for (const Characters& animal : roster()) EXPECT_FALSE(animal.selected) << animal.name;
  // Still one: the new model replaces the previous one instead of joining it.
  EXPECT_EQ(Models(), 1u);

  Click("RightClick");  // from the last to the first
  EXPECT_EQ(Read("winCusomization/txtPlayerName"), "Lion");
  // The owned lion shows no price: the locked animal's went with its buy controls.
  EXPECT_FALSE(Shown("txtPriceCoins"));
  EXPECT_FALSE(Shown("txtPriceDiamonds"));
  EXPECT_TRUE(roster()[0].selected);
  EXPECT_EQ(Sounds("Click_Play"), 2);
  EXPECT_EQ(Models(), 1u);
}

// Each price is tried from both sides: 5000 coins against 5000 leaves 0, 4999 leaves 4999, and the
// other currency must keep its amount in both cases.
TEST_F(CharacterSelectionTest, ABalanceAtThePriceBuysAndOneShortBuysNothing) {
  struct Case {
    const char* button;
    int coins, diamonds;
    bool bought;
    int coinsLeft, diamondsLeft;
  };
  // The tiger costs 5000 coins or 30 diamonds; each button spends its own currency only.
  const Case cases[] = {
      {"btnBuyWithCoins", 5000, 30, true, 0, 30},
      {"btnBuyWithCoins", 4999, 30, false, 4999, 30},
      {"btnBuyWithDiamonds", 5000, 30, true, 5000, 0},
      {"btnBuyWithDiamonds", 5000, 29, false, 5000, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins) + " coins, " +
                 std::to_string(c.diamonds) + " diamonds");
    // A purchase is kept in the prefs flag and in the roster, so both are put back before the
    // screen opens. Otherwise the tiger bought in the first case could already be owned in the
    // second.
    NextRun();
    engine().prefs().DeleteAll();
    data().charactersData.ResetData();
    OpenSelection();
    // The balances are set after the screen has opened. In the 4999 case nothing is spent, so the
    // label can read 4999 only if the panel follows the change.
    coins().SetCoin(c.coins);
    diamonds().SetDiamond(c.diamonds);
    // One step right from the lion is the tiger, roster index 1.
    Click("RightClick");
    Click(c.button);

    EXPECT_EQ(coins().Coin(), c.coinsLeft);
    EXPECT_EQ(diamonds().Diamond(), c.diamondsLeft);
    EXPECT_EQ(engine().prefs().GetInt("TotalCoins"), c.coinsLeft);
    EXPECT_EQ(Read("winTopPanel/txtCoins"), std::to_string(c.coinsLeft));
    // A bought tiger has unlock true here, and the file text searched for below writes that same
    // state as isLock "true".
    EXPECT_EQ(roster()[1].unlock, c.bought);
    EXPECT_EQ(engine().prefs().HasKey("PurchaseSecond"), c.bought);
    EXPECT_EQ(Logged("First Character Purchse Successfull"), c.bought);
    EXPECT_EQ(Shown("btnPlay"), c.bought);
    EXPECT_EQ(Shown("btnBuyWithCoins"), !c.bought);
    EXPECT_EQ(GlobalValue::CurrentPlayer(), c.bought ? 1 : 0);
    // The purchase is in the roster file at once.
    EXPECT_EQ(
        RosterFile().find(
            R"({"Name":"Tiger", "ID":"1", "isLock":"true", "isSelected":"true", "Items":[  ]})") !=
            std::string::npos,
        c.bought)
        << RosterFile();
    // The tiger is on display in all four cases, but the top panel names the current animal, which
    // stays the lion after a refused purchase.
    EXPECT_EQ(Read("winTopPanel/txtPlayerName"), c.bought ? "Tiger" : "Lion");
    EXPECT_EQ(Sounds(kClick), 1);
  }
}

TEST_F(CharacterSelectionTest, ThePurchaseFlagsOwnTheAnimalUntilTheRosterFileSaysOtherwise) {
  // Set before the screen opens, because opening it is what applies the flag to the roster.
  engine().prefs().SetInt("PurchaseSecond", 1);
  // No roster file: the flag stands.
  OpenSelection();
  EXPECT_TRUE(roster()[1].unlock);
  EXPECT_TRUE(Logged("First Character is Unlocked Now"));
  // Closes the screen within the same run and leaves the prefs alone, so the second opening meets
  // both the purchase flag and a roster that contradicts it.
  UIManager::Instance()->InitMenu();
  selection().Dispose();
  Step();

  // A roster file that has the tiger locked has the last word.
  data().charactersData.ResetData();
  OpenSelection();
  EXPECT_FALSE(roster()[1].unlock);
  Click("RightClick");
  EXPECT_TRUE(Shown("btnBuyWithCoins"));
}

TEST_F(CharacterSelectionTest, TheModelShowsOnTheCustomizationTabOnly) {
  OpenSelection();
  Click("TopButtonsClick1");
  EXPECT_EQ(Models(), 0u);
  EXPECT_TRUE(Shown("winAttribute"));
  EXPECT_TRUE(Shown("selectedAttribute"));
  EXPECT_FALSE(Shown("winCusomization"));
  EXPECT_FALSE(Shown("selectedCustomization"));
  Click("TopButtonsClick2");
  EXPECT_TRUE(Shown("winSkills"));
  EXPECT_FALSE(Shown("winAttribute"));
  Click("TopButtonsClick0");
  // The model is built again on return, once and not twice.
  EXPECT_EQ(Models(), 1u);
  EXPECT_EQ(Read("winCusomization/txtPlayerName"), "Lion");
  EXPECT_EQ(Sounds(kClick), 3);
}

TEST_F(CharacterSelectionTest, PlayOpensTheMapScreenAndSettingsLeaveForTheSettingsWindow) {
  OpenSelection();
  Click("btnPlay");
  EXPECT_EQ(Count("characterSelectionObj"), 0u);
  EXPECT_EQ(Count("winMapSelection"), 1u);
  EXPECT_EQ(Count("winTopPanel"), 1u);  // the map screen keeps the panel
  EXPECT_TRUE(Shown("cam"));
  EXPECT_EQ(engine().Find("mainCamera"), nullptr);

  // Going back from the map screen brings a second top panel while the first still stands; the two
  // frames give the extra one time to go before the count.
  UIManager::Instance()->InitCharacterSelection();
  Step(2);
  EXPECT_EQ(Count("winTopPanel"), 1u);  // the second one removed itself
  EXPECT_FALSE(Shown("cam"));
  Click("btnSettings");
  EXPECT_EQ(Count("winSettings"), 1u);
  EXPECT_EQ(Count("winTopPanel"), 0u);
  EXPECT_EQ(Count("characterSelectionObj"), 0u);
  EXPECT_TRUE(Shown("cam"));
}

TEST_F(CharacterSelectionTest, ShareOffersTheStoreLinkThroughTheChooserAndRateOpensTheStoreApp) {
  OpenSelection();
  // Taken from the application, so the expected links follow its identifier.
  const std::string id = engine().application().identifier();
  // Pressed through ui() and stepped by hand, so the list can be checked between the press and the
  // end of the frame.
  ASSERT_TRUE(ui().Click("btnShare").ok());
  EXPECT_TRUE(
      engine().Service<AndroidActivity>().startedActivities().empty());  // at the frame's end
  Step();
  const auto& started = engine().Service<AndroidActivity>().startedActivities();
  ASSERT_EQ(started.size(), 1u);
  const Intent& chooser = started[0];
  EXPECT_EQ(chooser.action, Intent::ACTION_CHOOSER);
  EXPECT_EQ(chooser.extras.at(Intent::EXTRA_TITLE), "Share Via");
  // The chooser only wraps the real request: the send intent with its text sits in its targets.
  ASSERT_EQ(chooser.targets.size(), 1u);
  const Intent& send = chooser.targets[0];
  EXPECT_EQ(send.action, Intent::ACTION_SEND);
  EXPECT_EQ(send.type, "text/plain");
  EXPECT_EQ(send.extras.at(Intent::EXTRA_SUBJECT), "Marrowfen");
  EXPECT_THAT(send.extras.at(Intent::EXTRA_TEXT), HasSubstr("?id=" + id));
  EXPECT_TRUE(Logged("Intent started: " + chooser.Describe()));

  Click("btnRate");
  ASSERT_EQ(engine().application().openedUrls().size(), 1u);
  EXPECT_EQ(engine().application().openedUrls()[0], "market://details?id=" + id);
}

}  // namespace
}  // namespace mf

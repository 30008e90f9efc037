/*
 * Checks the panel above the shop screens: it shows the profile's experience, steps back according
 * to the screen value held by ScreenManager, and follows both wallets through their change events.
 * The store listens to the same events, so the listener counts show who is still attached. Each
 * must detach when it is destroyed, since the wallets outlive them.
 */
#include "menus/top_panel_store/top_panel_controller.h"

#include <gtest/gtest.h>

#include "data/player_data.h"
#include "menus/animal_selection/character_selection.h"
#include "menus/map_selection/map_manager.h"
#include "menus/settings_sound/settings_manager.h"
#include "menus/shop_fixture.h"
#include "platform/engine/slider.h"

namespace mf {
namespace {

class TopPanelControllerTest : public testing::ShopTest {};

TEST_F(TopPanelControllerTest, ShowsTheExperienceOfTheProfile) {
  // Set before opening, so the panel finds it when it first fills the text and the bar: 150 of
  // 400.
  data().playerData.player.currentXP = 150;
  OpenSelection();
  EXPECT_EQ(Read("txtLevelUpRequiredScore"), "150/400");
  const Slider& bar = *engine().Find("scoreSlider")->GetComponent<Slider>();
  EXPECT_EQ(bar.maxValue, 400);
  EXPECT_EQ(bar.value(), 150);
}

TEST_F(TopPanelControllerTest, BackStepsByTheScreenShowing) {
  struct Case {
    Screens from;
    Screens after;
    // What is open afterwards.
    std::size_t selection, panels, menus, settings, maps;
  };
  const Case cases[] = {
      {Screens::Settings, Screens::CharacterSelection, 1, 1, 0, 0, 1},
      {Screens::CharacterSelection, Screens::CharacterSelection, 0, 0, 1, 1, 1},
      {Screens::MissionGroups, Screens::CharacterSelection, 1, 1, 0, 1, 0},
      {Screens::MapSelection, Screens::MapSelection, 1, 1, 0, 1, 1},
      {Screens::Menu, Screens::Menu, 1, 1, 0, 1, 1},
      {Screens::Splash, Screens::Splash, 1, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    NextRun();
    OpenSelection();
    // Stand-ins for the settings window and the map screen, both open.
    engine().CreateGameObject("winSettings").AddComponent<SettingsManager>();
    engine().CreateGameObject("winMapSelection").AddComponent<MapManager>();
    // On the map screens the selection screen is gone (its Play removed it).
    if (c.from == Screens::MissionGroups) CharacterSelection::Instance()->Dispose();
    Step();
    // Set after the frame has run, so nothing the windows do while opening can replace the value
    // under test.
    engine().Find("ScreenManager")->GetComponent<ScreenManager>()->screens = c.from;

    Click("OnBackButtonClick");
    Step();
    EXPECT_EQ(shownScreen(), c.after);
    EXPECT_EQ(Count("characterSelectionObj"), c.selection);
    EXPECT_EQ(Count("winTopPanel"), c.panels);
    EXPECT_EQ(Count("menuObj"), c.menus);
    EXPECT_EQ(Count("winSettings"), c.settings);
    EXPECT_EQ(Count("winMapSelection"), c.maps);
    // Back sounds once even where it moves nowhere; the count starts afresh because NextRun()
    // builds a new sound player.
    EXPECT_EQ(Sounds(kClick), 1);
  }
}

TEST_F(TopPanelControllerTest, ThePanelAndTheStoreFollowTheWalletsAndLetGoWhenDestroyed) {
  OpenSelection();
  Click("winTopPanel/btnStore");
  Step();
  coins().SetCoin(1234);
  diamonds().SetDiamond(56);
  EXPECT_EQ(Read("winTopPanel/txtCoins"), "1234");
  EXPECT_EQ(Read("winTopPanel/txtDiamonds"), "56");
  EXPECT_EQ(Read("winStore/txtCoins"), "1234");
  EXPECT_EQ(Read("winStore/txtDiamonds"), "56");
  // One listener is the panel and the other the store; closing the store leaves 1, and disposing
  // of the panel leaves 0.
  EXPECT_EQ(coins().CoinChanged.ListenerCount(), 2u);

  Click("Dispose");
  EXPECT_EQ(coins().CoinChanged.ListenerCount(), 1u);
  EXPECT_EQ(diamonds().DiamondChanged.ListenerCount(), 1u);
  TopPanelController::Live()->Dispose();
  Step();
  EXPECT_EQ(coins().CoinChanged.ListenerCount(), 0u);
  EXPECT_EQ(diamonds().DiamondChanged.ListenerCount(), 0u);
  coins().SetCoin(7);  // no handler of a destroyed panel runs
  // The wallet still stores its balance with nobody listening.
  EXPECT_EQ(engine().prefs().GetInt("TotalCoins"), 7);
}

}  // namespace
}  // namespace mf

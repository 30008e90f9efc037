/*
 * Exercises the main menu: its ways to other screens, the exit prompt, the privacy panel, the
 * links and the return from gameplay. Tests that look at ads start through the splash, which
 * brings the ad manager up; the others use the fixture's direct start. Screens replace one
 * another, so the checks count objects by name to catch leftovers and duplicates.
 */
#include "menus/main_menu/main_menu.h"

#include <gtest/gtest.h>

#include "data/global_value.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/menu_fixture.h"
#include "menus/top_panel_store/top_panel_controller.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/simulated_ads.h"

namespace mf {
namespace {

class MainMenuTest : public testing::MenuTest {
 protected:
  SimulatedAds& sim() { return engine().Service<AdServices>().simulation(); }
  // A start as the player sees it: the splash, its privacy panel accepted, then the menu
  // with the ad manager up.
  void StartThroughSplash() {
    // The scenes are registered on the restarted engine before one is loaded by name. The waits
    // follow the splash: its panel comes after five seconds, and the four after accepting cover
    // the ad and the load.
    Restart();
    RegisterGame(engine());
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kSplashScene));
    Run(5.1);
    Click("LoadScene");
    Run(4);
    ASSERT_EQ(engine().scenes().activeScene().name, kMainMenuScene);
  }
};

TEST_F(MainMenuTest, OpensWithTheMenuAndTheCurrentAnimalsModel) {
  EXPECT_TRUE(Logged("maninmenu"));
  EXPECT_EQ(Count("menuObj"), 1u);
  EXPECT_TRUE(Shown("loc/Model_Lion"));
  EXPECT_TRUE(Shown("cam"));
  EXPECT_EQ(shownScreen(), Screens::Menu);
  EXPECT_FALSE(Shown("Privacypolicy"));

  // Another current animal shows its own model on the next start.
  GlobalValue::SetCurrentPlayer(2);
  // The current animal outlives the run, and the model is chosen when the menu starts.
  NextRun();
  EXPECT_TRUE(Shown("loc/Model_Cheetah"));
  EXPECT_EQ(Count("loc/Model_Lion"), 0u);
}

TEST_F(MainMenuTest, PlayLeavesForTheAnimalSelectionWithAnInterstitial) {
  StartThroughSplash();
  // Showings may have been counted on the way here, so the check is for one more than before.
  const int interstitials = sim().ShowCount(SimulatedFormat::Interstitial);
  Click("Play");
  EXPECT_EQ(Count("menuObj"), 0u);
  EXPECT_EQ(Count("Model_Lion"), 0u);
  EXPECT_EQ(Count("characterSelectionObj"), 1u);
  EXPECT_EQ(Count("winTopPanel"), 1u);
  EXPECT_FALSE(Shown("cam"));
  EXPECT_EQ(sim().ShowCount(SimulatedFormat::Interstitial), interstitials + 1);
  EXPECT_TRUE(Logged(" is BGvolium  in Second 1"));
  EXPECT_EQ(ButtonPlays().back().clip, "Click_Play");
}

TEST_F(MainMenuTest, SettingsReplacesTheMenu) {
  Click("btnSettings");
  EXPECT_EQ(Count("menuObj"), 0u);
  EXPECT_EQ(Count("Model_Lion"), 0u);
  EXPECT_EQ(Count("winSettings"), 1u);
  // Settings leave this camera on, while the animal selection turns it off in favour of its own.
  EXPECT_TRUE(Shown("cam"));
  EXPECT_EQ(shownScreen(), Screens::Settings);
  EXPECT_EQ(ButtonPlays().back().clip, "Click_Other");
}

TEST_F(MainMenuTest, HoldingBackOpensOnePromptAndNoClosesIt) {
  StartThroughSplash();
  engine().input().SetKeyHeld("Escape", true);
  // The key is down for all ten frames, yet one prompt opens.
  Step(10);
  EXPECT_EQ(Count("winExit"), 1u);
  EXPECT_TRUE(MainMenu::isExit);
  // Released before the prompt is closed, because closing it clears isExit and a key still held
  // could open the next one.
  engine().input().SetKeyHeld("Escape", false);
  Step();
  EXPECT_EQ(sim().VisibleBanners().size(), 1u);  // the medium rectangle over the prompt

  Click("btnNo");
  EXPECT_EQ(Count("winExit"), 0u);
  EXPECT_FALSE(MainMenu::isExit);
  EXPECT_TRUE(sim().VisibleBanners().empty());
  EXPECT_FALSE(engine().application().quitRequested());

  // A press lasting a single frame has to be enough as well.
  engine().input().PressForOneFrame("Escape");
  Step(2);
  EXPECT_EQ(Count("winExit"), 1u);
  Click("btnYes");
  EXPECT_TRUE(engine().application().quitRequested());
}

TEST_F(MainMenuTest, TheExitControlOpensThePromptToo) {
  Click("OnExitClick");
  EXPECT_EQ(Count("winExit"), 1u);
  // A prompt that goes with its scene leaves the flag clear for the next menu.
  NextRun();
  // The flag is static, so it does not vanish with the scene's objects and has to be cleared when
  // the prompt goes.
  EXPECT_FALSE(MainMenu::isExit);
}

TEST_F(MainMenuTest, PrivacyPanelAcceptsOrQuits) {
  MainMenu& menu = *MainMenu::Instance();
  // The panel is hidden on opening, so the test shows it by hand, and again below for the second
  // answer.
  menu.Privacypolicy->SetActive(true);
  // Nothing else on the menu can be pressed while it asks.
  EXPECT_EQ(ui().Click("Play").error(), "\"Play\" is covered by \"Privacypolicy\"");
  Click("AcceptPrivacy");
  EXPECT_FALSE(Shown("Privacypolicy"));
  EXPECT_EQ(GlobalValue::Privacypoilcy(), 1);
  // Checked before Decline is pressed, as the request would otherwise be there from that.
  EXPECT_FALSE(engine().application().quitRequested());

  menu.Privacypolicy->SetActive(true);
  Click("Decline");
  EXPECT_TRUE(engine().application().quitRequested());
}

TEST_F(MainMenuTest, TheOtherGamesLinksOpenInOrder) {
  Click("Rat");
  Click("promo1");
  Click("OtherGameADOnClick1");
  const auto& opened = engine().application().openedUrls();
  // Stops here if a link is missing, before the list is indexed.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], MainMenu::Instance()->ratLink);
  EXPECT_EQ(opened[1], MainMenu::Instance()->promo1Link);
  EXPECT_NE(opened[2], opened[0]);
  EXPECT_TRUE(engine().log().Contains("Opening link " + opened[2]));
}

TEST_F(MainMenuTest, BackFromGameplayOpensTheSelectionWithOneTopPanel) {
  // Stands in for a finished mission: with this set, loading the menu scene leads to the animal
  // selection instead of the menu.
  navigator().isGamePlay = true;
  engine().scenes().LoadScene(kMainMenuScene);
  // LoadScene does not switch on the spot, so a few frames pass before the result is checked.
  Step(3);
  EXPECT_TRUE(Logged("Character"));
  // Used up by the load, so it does not divert the next one.
  EXPECT_FALSE(navigator().isGamePlay);
  EXPECT_EQ(Count("characterSelectionObj"), 1u);
  EXPECT_EQ(Count("winTopPanel"), 1u);
  EXPECT_EQ(Count("menuObj"), 0u);
  EXPECT_FALSE(Shown("cam"));

  // Its back button leads to the main menu with the current animal's model.
  Click("OnBackButtonClick");
  Step();
  EXPECT_EQ(Count("menuObj"), 1u);
  EXPECT_TRUE(Shown("loc/Model_Lion"));
  EXPECT_EQ(Count("winTopPanel"), 0u);
}

}  // namespace
}  // namespace mf

#include "menus/top_panel_store/store_manager.h"

#include <gtest/gtest.h>

#include "menus/shop_fixture.h"
#include "menus/top_panel_store/top_panel_controller.h"

namespace mf {
namespace {

class StoreManagerTest : public testing::ShopTest {
 protected:
  void OpenStore() {
    OpenSelection();
    Click("characterSelectionObj/btnStore");
    Step();
  }
  std::string ShownPanels() {
    std::string shown;
    for (const char* panel : {"winGifts", "winCoins", "winDiamonds", "winPackages"}) {
      if (Shown(panel)) shown += std::string(shown.empty() ? "" : " ") + panel;
    }
    return shown;
  }
};

TEST_F(StoreManagerTest, OpensOnTheGiftsAndEachTabShowsItsPanelAlone) {
  OpenStore();
  EXPECT_EQ(Read("winStore/txtCoins"), "2000");
  EXPECT_EQ(ShownPanels(), "winGifts");
  struct Case {
    const char* tab;
    const char* shown;
  };
  const Case cases[] = {{"OnPanelButtonClick4", "winPackages"},
                        {"OnPanelButtonClick2", "winCoins"},
                        {"OnPanelButtonClick3", "winDiamonds"},
                        {"OnPanelButtonClick1", "winGifts"}};
  for (const Case& c : cases) {
    Click(c.tab);
    EXPECT_EQ(ShownPanels(), c.shown) << c.tab;
  }
  EXPECT_EQ(Sounds("Click_Store"), 4);

  // A value no tab has changes nothing but still sounds.
  StoreManager::Instance()->OnPanelButtonClick(5);
  EXPECT_EQ(ShownPanels(), "winGifts");
  EXPECT_EQ(Sounds("Click_Store"), 5);
}

TEST_F(StoreManagerTest, ASecondStoreRemovesItselfAndCloseSounds) {
  OpenStore();
  const int before = Sounds(kClick);
  // The open store covers the panel's Store control; the panel's own call still opens a
  // second copy, which removes itself.
  EXPECT_EQ(ui().Click("winTopPanel/btnStore").error(), "\"winTopPanel/btnStore\" is covered by \"winStore\"");
  TopPanelController::Live()->OnStoreClick();
  Step();
  EXPECT_EQ(Count("winStore"), 1u);
  Click("Dispose");
  EXPECT_EQ(Count("winStore"), 0u);
  EXPECT_EQ(Sounds(kClick), before + 2);  // the opening and the closing
}

}  // namespace
}  // namespace mf

#pragma once

#include <cstdint>
#include <string>

#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/singleton.h"
#include "menus/top_panel_store/wallet_follower.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class CharactersData;
class Image;
class ScreenManager;
class Slider;
class Text;

// The menu's top strip above the animal selection, map and mission-group screens: the coin
// and diamond balances (following every wallet change while it lives), the current animal's
// picture and name, the experience towards the next level, the store button and the back
// button that steps back through the menu screens.
class TopPanelController : public Singleton<TopPanelController> {
 public:
  static constexpr const char* kTypeName = "TopPanelController";

  CharactersData* charactersData = nullptr;  // set by the template
  Ref<Text> txtCoins, txtDiamonds;
  std::string winStore;  // the store window's template
  Ref<Button> btnStore;
  Ref<Image> imgPlayerProfile;
  Ref<Text> txtPlayerName;
  Ref<Text> txtLevelUpRequiredScore;  // experience as "current/required"
  Ref<Slider> scoreSlider;            // experience bar
  Ref<ScreenManager> screenMngr;
  Ref<CoinManager> coinManager;
  Ref<DiamondManager> diamondManager;

  // The live top panel, or nullptr; unlike Instance() it never creates one.
  static TopPanelController* Live();

  // Registers (a second top panel removes itself) and finds the scene's ScreenManager.
  void Awake() override;
  // Takes the wallets from the ScreenManager's object, shows both balances and follows their
  // changes, shows the profile and wires btnStore to OnStoreClick().
  void Start() override;
  // Stops following the wallets: no handler of a destroyed panel runs.
  void OnDestroy() override;

  // Write the balance as a plain decimal integer.
  void UpdateCoins(std::int32_t coin);
  void UpdateDiamonds(std::int32_t diamond);
  // Shows the current animal's picture and name and the profile's experience ("150/400",
  // and the bar at 150 of 400). Called whenever the current animal changes.
  void GetProfileData();
  // Plays the `other` click sound and opens the store window.
  void OnStoreClick();
  // Plays the `other` click sound, then steps back by the current screen: from Settings to
  // the animal selection screen (the settings window goes), from the animal selection screen
  // to the main menu (the screen and this panel go), from the mission groups to a fresh
  // animal selection screen (the map screen and its group buttons go); otherwise nothing.
  void OnBackButtonClick();
  // Destroys the top panel's object.
  void Dispose();

 private:
  WalletFollower wallets_;
};

}  // namespace mf

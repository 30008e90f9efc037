#pragma once

#include <cstdint>

#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/singleton.h"
#include "menus/top_panel_store/wallet_follower.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;
class Text;

// The store window opened from the top panel: both balances (following every wallet change
// while it is open) and four panels, one shown at a time: gifts, coins, diamonds, packages.
// A store window opened while one is open removes itself.
class StoreManager : public Singleton<StoreManager> {
 public:
  static constexpr const char* kTypeName = "StoreManager";

  Ref<Text> txtCoins, txtDiamonds;
  Ref<GameObject> winGifts, winCoins, winDiamonds, winPackages;
  Ref<CoinManager> coinManager;
  Ref<DiamondManager> diamondManager;

  // Finds the scene's wallets, shows both balances and follows their changes, and opens on
  // the gifts panel.
  void Start() override;
  // Stops following the wallets: no handler of a closed store runs.
  void OnDestroy() override;

  // Write the balance as a plain decimal integer.
  void UpdateCoins(std::int32_t coin);
  void UpdateDiamonds(std::int32_t diamond);
  // The tab buttons: plays the `store` click sound, then shows 1 gifts, 2 coins, 3 diamonds,
  // 4 packages; any other value changes nothing more.
  void OnPanelButtonClick(int val);
  // Hides the four panels and shows `panel`.
  void PanelHandler(GameObject* panel);
  // The close button: plays the `other` click sound and destroys the window.
  void Dispose();

 private:
  WalletFollower wallets_;
};

}  // namespace mf

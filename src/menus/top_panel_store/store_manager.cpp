/*
 * Runs the store window's balances and tabs. Start looks up the wallets, hands them to wallets_ to
 * follow and opens the first panel; tab presses then go through PanelHandler, which is what keeps
 * a single panel visible.
 */
#include "menus/top_panel_store/store_manager.h"

#include <string>

#include "menus/settings_sound/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/text.h"

namespace mf {

void StoreManager::Start() {
  coinManager = engine().FindObjectOfType<CoinManager>();
  diamondManager = engine().FindObjectOfType<DiamondManager>();
  wallets_.Follow(*this, coinManager.get(), diamondManager.get());
  PanelHandler(winGifts.get());
}

void StoreManager::OnDestroy() {
  wallets_.Stop();
}

void StoreManager::UpdateCoins(std::int32_t coin) {
  if (txtCoins) txtCoins->SetText(std::to_string(coin));
}

void StoreManager::UpdateDiamonds(std::int32_t diamond) {
  if (txtDiamonds) txtDiamonds->SetText(std::to_string(diamond));
}

void StoreManager::OnPanelButtonClick(int val) {
  SoundManager::Click(Audio::store);
  switch (val) {
    case 1:
      PanelHandler(winGifts.get());
      break;
    case 2:
      PanelHandler(winCoins.get());
      break;
    case 3:
      PanelHandler(winDiamonds.get());
      break;
    case 4:
      PanelHandler(winPackages.get());
      break;
    // An unknown number has already played its click, but the panel on show stays.
    default:
      break;
  }
}

void StoreManager::PanelHandler(GameObject* panel) {
  // All four are hidden first because the requested panel is normally one of them; hiding
  // afterwards would switch it off again. A null panel leaves all four hidden.
  for (const Ref<GameObject>& each : {winCoins, winDiamonds, winGifts, winPackages}) {
    if (each) each->SetActive(false);
  }
  if (panel) panel->SetActive(true);
}

void StoreManager::Dispose() {
  SoundManager::Click(Audio::other);
  engine().Destroy(&gameObject());
}

}  // namespace mf

/*
 * Handles the two shared halves of buying an attribute level: taking the coins and rewriting the
 * row's labels. The caller raises its attribute only after a true result.
 */
#include "menus/attributes/upgrade_payment.h"

#include <string>

#include "menus/attributes/number_text.h"
#include "platform/engine/engine.h"
#include "platform/engine/text.h"

namespace mf {

bool PayForUpgrade(CoinManager* wallet, float coins) {
  if (!wallet) return false;
  // Rows round their price label the same way, so the player pays the number shown.
  const std::int32_t price = RoundToInt(coins);
  if (price < 0) return false;
  if (price > wallet->Coin()) {
    wallet->engine().messages().Post("Not enough coins");
    return false;
  }
  wallet->SetCoin(wallet->Coin() - price);
  wallet->engine().messages().Post("Upgraded for " + std::to_string(price) + " coins");
  return true;
}

void ShowUpgradeRow(const Ref<Text>& levelLabel, const Ref<Text>& priceLabel, std::int32_t level,
                    std::int32_t price) {
  if (levelLabel) levelLabel->SetText(std::to_string(level));
  if (priceLabel) priceLabel->SetText(std::to_string(price));
}

}  // namespace mf

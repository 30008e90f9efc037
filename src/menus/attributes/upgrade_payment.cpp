#include "menus/attributes/upgrade_payment.h"

#include "data/coin_manager.h"
#include "menus/attributes/number_text.h"

namespace mf {

bool PayForUpgrade(CoinManager* wallet, float coins) {
  if (!wallet) return false;
  const std::int32_t price = RoundToInt(coins);
  if (price > wallet->Coin()) return false;
  wallet->SetCoin(wallet->Coin() - price);
  return true;
}

}  // namespace mf

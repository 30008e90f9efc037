/*
 * Loads the coin balance on waking and stores each change before announcing it.
 */
#include "data/coin_manager.h"

#include "data/global_value.h"

namespace mf {

void CoinManager::Awake() { _coin = GlobalValue::TotalCoins(); }

void CoinManager::SetCoin(std::int32_t value) {
  _coin = value;
  GlobalValue::SetTotalCoins(value);
  CoinChanged.Invoke(_coin);
}

}  // namespace mf

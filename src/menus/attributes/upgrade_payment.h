#pragma once

#include <cstdint>

#include "data/coin_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace mf {

class Text;

// Each level bought raises a row's price by this many coins.
inline constexpr float kUpgradePriceStep = 21;

// Takes the price of one level, `coins` rounded to the nearest integer (halves to even),
// from the wallet. False, with nothing changed, when the wallet is missing, the price is
// below 0 (a hand-edited profile must not pay the player) or the wallet holds less than the
// price; a balance equal to the price pays and leaves 0.
bool PayForUpgrade(CoinManager* wallet, float coins);

// What every attribute row does on its first frame: finds the scene's coin wallet and wires
// the row's plus button to `buy`, which runs only while the row lives.
template <class Row>
void WireUpgradeRow(Row& row, void (Row::*buy)()) {
  row.coinMngr = row.engine().template FindObjectOfType<CoinManager>();
  if (row.btnPlus)
    row.btnPlus->onClick.Add([self = Ref<Row>(&row), buy] {
      if (Row* r = self.get()) (r->*buy)();
    });
}

// Writes a row's level and price labels as plain integers.
void ShowUpgradeRow(const Ref<Text>& levelLabel, const Ref<Text>& priceLabel, std::int32_t level,
                    std::int32_t price);

}  // namespace mf

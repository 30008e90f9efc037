#pragma once

#include <cstdint>

namespace mf {

class CoinManager;

// Each level bought raises a row's price by this many coins.
inline constexpr float kUpgradePriceStep = 21;

// Takes the price of one level, `coins` rounded to the nearest integer (halves to even),
// from the wallet. False, with nothing changed, when the wallet is missing or holds less
// than the price; a balance equal to the price pays and leaves 0.
bool PayForUpgrade(CoinManager* wallet, float coins);

}  // namespace mf

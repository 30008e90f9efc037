#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace mf {

// The coin wallet: caches the balance read from "TotalCoins" when it wakes, writes every
// change through to the store and announces it. It is the only writer of "TotalCoins".
// A wallet alive elsewhere does not see writes made through this one (each caches its own).
class CoinManager final : public Component {
 public:
  using CoinDelegate = Event<std::int32_t>::Listener;

  // Called with the new balance after every write, in the order the listeners were added.
  Event<std::int32_t> CoinChanged;

  // Reads the stored balance (0 when none).
  void Awake() override;

  // The cached balance.
  std::int32_t Coin() const { return _coin; }
  // Caches `value`, stores it under "TotalCoins", then announces it; the same value is
  // announced again. Any value is accepted: callers check the balance before spending and
  // add rewards with SaturatingAdd.
  void SetCoin(std::int32_t value);

 private:
  std::int32_t _coin = 0;
};

}  // namespace mf

#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace mf {

// The diamond wallet: caches the balance read from "TotalDiamonds" when it wakes, writes every
// change through to the store and announces it. It is the only writer of "TotalDiamonds".
// A wallet alive elsewhere does not see writes made through this one (each caches its own).
class DiamondManager final : public Component {
 public:
  using DiamondDelegate = Event<std::int32_t>::Listener;

  // Called with the new balance after every write, in the order the listeners were added.
  Event<std::int32_t> DiamondChanged;

  // Reads the stored balance (0 when none).
  void Awake() override;

  // The cached balance.
  std::int32_t Diamond() const { return _diamond; }
  // Caches `value`, stores it under "TotalDiamonds", then announces it; the same value is
  // announced again. Any value is accepted: callers check the balance before spending and
  // add rewards with SaturatingAdd.
  void SetDiamond(std::int32_t value);

 private:
  std::int32_t _diamond = 0;
};

}  // namespace mf

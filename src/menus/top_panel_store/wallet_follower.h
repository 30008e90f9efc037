#pragma once

#include <cstdint>

#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace mf {

// The two balances a menu strip or window shows, kept up to date: each wallet present is
// shown at once and again at every change, until Stop() or until the follower goes.
class WalletFollower {
 public:
  // Shows the balances through `owner.UpdateCoins` and `owner.UpdateDiamonds`; a missing
  // wallet is skipped, and nothing runs once `owner` is gone.
  template <class Owner>
  void Follow(Owner& owner, CoinManager* coins, DiamondManager* diamonds) {
    const Ref<Owner> self(&owner);
    if (coins) {
      owner.UpdateCoins(coins->Coin());
      coins_ = Listen(coins, &CoinManager::CoinChanged, [self](std::int32_t coin) {
        if (self) self->UpdateCoins(coin);
      });
    }
    if (diamonds) {
      owner.UpdateDiamonds(diamonds->Diamond());
      diamonds_ = Listen(diamonds, &DiamondManager::DiamondChanged, [self](std::int32_t diamond) {
        if (self) self->UpdateDiamonds(diamond);
      });
    }
  }
  // Stops following both wallets.
  void Stop() {
    coins_.Disconnect();
    diamonds_.Disconnect();
  }

 private:
  ScopedConnection<CoinManager, std::int32_t> coins_;
  ScopedConnection<DiamondManager, std::int32_t> diamonds_;
};

}  // namespace mf

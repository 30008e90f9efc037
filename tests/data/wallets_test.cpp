#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

// The two wallets share every rule; the tests run over both.
struct Coins {
  using Wallet = CoinManager;
  static constexpr const char* kKey = "TotalCoins";
  static int Get(const Wallet& w) { return w.Coin(); }
  static void Set(Wallet& w, int v) { w.SetCoin(v); }
  static Event<std::int32_t>& Changed(Wallet& w) { return w.CoinChanged; }
};
struct Diamonds {
  using Wallet = DiamondManager;
  static constexpr const char* kKey = "TotalDiamonds";
  static int Get(const Wallet& w) { return w.Diamond(); }
  static void Set(Wallet& w, int v) { w.SetDiamond(v); }
  static Event<std::int32_t>& Changed(Wallet& w) { return w.DiamondChanged; }
};

template <class T>
class WalletTest : public testing::EngineTest {
 protected:
  using Wallet = typename T::Wallet;
  Wallet& MakeWallet() { return engine().CreateGameObject("ScreenManager").template AddComponent<Wallet>(); }
};

using WalletKinds = ::testing::Types<Coins, Diamonds>;
TYPED_TEST_SUITE(WalletTest, WalletKinds);

TYPED_TEST(WalletTest, ReadsTheStoredBalanceWhenItWakes) {
  EXPECT_EQ(TypeParam::Get(this->MakeWallet()), 0);
  this->engine().prefs().SetInt(TypeParam::kKey, 750);
  EXPECT_EQ(TypeParam::Get(this->MakeWallet()), 750);
}

TYPED_TEST(WalletTest, WritesStoreAndAnnounceEveryTime) {
  auto& wallet = this->MakeWallet();
  TypeParam::Set(wallet, 40);  // no listeners yet: stored, nothing else
  EXPECT_EQ(this->engine().prefs().GetInt(TypeParam::kKey), 40);

  std::vector<std::string> heard;
  TypeParam::Changed(wallet).Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
  TypeParam::Changed(wallet).Add([&](int v) {
    heard.push_back("b" + std::to_string(v));
    EXPECT_EQ(this->engine().prefs().GetInt(TypeParam::kKey), v);  // stored before the announcement
  });
  TypeParam::Set(wallet, 0);  // spending to exactly zero
  TypeParam::Set(wallet, 0);  // the same value is announced again
  TypeParam::Set(wallet, INT_MIN);  // the wallet takes any value; callers check before spending
  EXPECT_EQ(heard, (std::vector<std::string>{"a0", "b0", "a0", "b0", "a" + std::to_string(INT_MIN),
                                             "b" + std::to_string(INT_MIN)}));
  EXPECT_EQ(TypeParam::Get(wallet), INT_MIN);
}

TYPED_TEST(WalletTest, TwoWalletsEachCacheTheirOwnBalance) {
  this->engine().prefs().SetInt(TypeParam::kKey, 100);
  auto& first = this->MakeWallet();
  auto& second = this->MakeWallet();
  int firstHeard = 0, secondHeard = 0;
  TypeParam::Changed(first).Add([&](int) { ++firstHeard; });
  TypeParam::Changed(second).Add([&](int) { ++secondHeard; });

  TypeParam::Set(first, 160);
  EXPECT_EQ(firstHeard, 1);
  EXPECT_EQ(secondHeard, 0);
  EXPECT_EQ(TypeParam::Get(second), 100);  // still the balance it read
  EXPECT_EQ(this->engine().prefs().GetInt(TypeParam::kKey), 160);
  EXPECT_EQ(TypeParam::Get(this->MakeWallet()), 160);  // a wallet made later reads the latest

  // The write is on disk by the end of the frame: a second run starts from it.
  this->Step();
  this->Restart();
  EXPECT_EQ(TypeParam::Get(this->MakeWallet()), 160);
}

}  // namespace
}  // namespace mf

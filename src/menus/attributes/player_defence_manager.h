#pragma once

#include <cstdint>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class CoinManager;
class Text;

// The defence row of the attributes tab. Each level costs the row's price in coins, raises
// the defence by 0.2, the level by 1 and the price by 21, and is written back into the
// profile.
class PlayerDefenceManager : public Singleton<PlayerDefenceManager> {
 public:
  static constexpr const char* kTypeName = "PlayerDefenceManager";

  Ref<CoinManager> coinMngr;
  Ref<Text> txtcurrentDefence;  // the row's level
  Ref<Text> txtPrice;           // the price of the next level, in coins
  Ref<Button> btnPlus;
  std::int32_t curDefenceLevel = 1;
  float maxDefence = 0;
  float coins = 0;  // the price of the next level, unrounded

  // Finds the scene's coin wallet and wires btnPlus to OnDefenceClick().
  void Start() override;

  // Seeds the row from the profile and shows its level and price.
  void SetDefenceData(std::int32_t currDefenceLevel, std::int32_t currCoinRequired,
                      float maxDefence_);
  // Buys one level; with too few coins nothing changes, nothing is shown, no sound plays.
  void OnDefenceClick();
  // Writes the level and the price labels as plain integers.
  void UpdateUI(std::int32_t level, std::int32_t price);
};

}  // namespace mf

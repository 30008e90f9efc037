#pragma once

#include <cstdint>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class CoinManager;
class Text;

// The attack row of the attributes tab. Each level costs the row's price in coins, raises
// the damage by 2, the level by 1 and the price by 21, and is written back into the
// profile (the damage rounded).
class PlayerAttackManager : public Singleton<PlayerAttackManager> {
 public:
  static constexpr const char* kTypeName = "PlayerAttackManager";

  Ref<CoinManager> coinMngr;
  Ref<Text> txtcurrentAttack;  // the row's level
  Ref<Text> txtPrice;          // the price of the next level, in coins
  Ref<Button> btnPlus;
  std::int32_t curAttackLevel = 1;
  float maxAttack = 0;
  float coins = 0;  // the price of the next level, unrounded

  // Finds the scene's coin wallet and wires btnPlus to OnAttackClick().
  void Start() override;

  // Seeds the row from the profile and shows its level and price.
  void SetAttackData(std::int32_t currAttackLevel, std::int32_t currCoinRequired, float maxAttack_);
  // Buys one level, logging "max Attack: " with the damage before and after the step; with
  // too few coins nothing changes, nothing is shown, no sound plays.
  void OnAttackClick();
  // Writes the level and the price labels as plain integers.
  void UpdateUI(std::int32_t level, std::int32_t price);
};

}  // namespace mf

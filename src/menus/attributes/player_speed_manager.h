#pragma once

#include <cstdint>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class CoinManager;
class Text;

// The speed row of the attributes tab. Each level costs the row's price in coins, raises
// the movement speed and the attack speed each by its own random draw between 0.2 and 0.3,
// the level by 1 and the price by 21, and is written back into the profile.
class PlayerSpeedManager : public Singleton<PlayerSpeedManager> {
 public:
  static constexpr const char* kTypeName = "PlayerSpeedManager";

  Ref<CoinManager> coinMngr;
  Ref<Text> txtcurrentSpeed;  // the row's level
  Ref<Text> txtPrice;         // the price of the next level, in coins
  Ref<Button> btnPlus;
  std::int32_t curSpeedLevel = 1;
  float maxMovementSpeed = 0;
  float maxAttackSpeed = 0;
  float coins = 0;  // the price of the next level, unrounded

  // Finds the scene's coin wallet and wires btnPlus to OnSpeedClick().
  void Start() override;

  // Seeds the row from the profile and shows its level and price.
  void SetSpeedData(std::int32_t currSpeedLevel, std::int32_t currCoinRequired,
                    float maxMovementSpeed_, float maxAttackSpeed_);
  // Buys one level; with too few coins nothing changes, nothing is shown, no sound plays.
  void OnSpeedClick();
  // Writes the level and the price labels as plain integers.
  void UpdateUI(std::int32_t level, std::int32_t price);
};

}  // namespace mf

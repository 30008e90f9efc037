#pragma once

#include <cstdint>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class CoinManager;
class Text;

// The health row of the attributes tab. Each level costs the row's price in coins, raises
// health by 3100 / (current health), the level by 1 and the price by 21 (from 100: 131,
// then about 154.66, then about 174.71), and is written back into the profile rounded. A
// health at or below 0 (a hand-edited profile) steps as if from 1.
class PlayerHealthManager : public Singleton<PlayerHealthManager> {
 public:
  static constexpr const char* kTypeName = "PlayerHealthManager";

  Ref<CoinManager> coinMngr;
  Ref<Text> txtcurrentHealth;  // the row's level
  Ref<Text> txtPrice;          // the price of the next level, in coins
  Ref<Button> btnPlus;
  std::int32_t curHealthLevel = 1;
  float maxHealth = 0;
  float coins = 0;  // the price of the next level, unrounded

  // Finds the scene's coin wallet and wires btnPlus to OnHealthClick().
  void Start() override;

  // Seeds the row from the profile and shows its level and price.
  void SetHealthData(std::int32_t currHealthLevel, std::int32_t currCoinRequired,
                     std::int32_t maxHealth_);
  // Buys one level; with too few coins nothing changes, nothing is shown, no sound plays.
  void OnHealthClick();
  // Writes the level and the price labels as plain integers.
  void UpdateUI(std::int32_t level, std::int32_t price);
};

}  // namespace mf

#include "menus/attributes/player_speed_manager.h"

#include "data/saturating_add.h"
#include "menus/attributes/attribute_manager.h"
#include "menus/attributes/number_text.h"
#include "menus/attributes/upgrade_payment.h"
#include "platform/engine/engine.h"
#include "platform/engine/save_batch.h"

namespace mf {

void PlayerSpeedManager::Start() { WireUpgradeRow(*this, &PlayerSpeedManager::OnSpeedClick); }

void PlayerSpeedManager::SetSpeedData(std::int32_t currSpeedLevel, std::int32_t currCoinRequired,
                                      float maxMovementSpeed_, float maxAttackSpeed_) {
  curSpeedLevel = currSpeedLevel;
  maxMovementSpeed = maxMovementSpeed_;
  maxAttackSpeed = maxAttackSpeed_;
  coins = static_cast<float>(currCoinRequired);
  UpdateUI(curSpeedLevel, RoundToInt(coins));
}

void PlayerSpeedManager::OnSpeedClick() {
  // The coins spent and the upgrade reach the disk together, or neither does.
  SaveBatch batch(engine());
  if (!PayForUpgrade(coinMngr.get(), coins)) return;
  // Two separate draws: the two speeds grow apart.
  maxMovementSpeed += engine().random().Range(0.2f, 0.3f);
  maxAttackSpeed += engine().random().Range(0.2f, 0.3f);
  coins += kUpgradePriceStep;
  curSpeedLevel = SaturatingAdd(curSpeedLevel, 1);  // a hand-edited level stops at the limit
  UpdateUI(curSpeedLevel, RoundToInt(coins));
  AttributeManager::Instance()->UpdateSpeedData(curSpeedLevel, maxMovementSpeed, maxAttackSpeed,
                                                RoundToInt(coins));
}

void PlayerSpeedManager::UpdateUI(std::int32_t level, std::int32_t price) {
  ShowUpgradeRow(txtcurrentSpeed, txtPrice, level, price);
}

}  // namespace mf

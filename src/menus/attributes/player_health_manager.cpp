#include "menus/attributes/player_health_manager.h"

#include "data/saturating_add.h"
#include "menus/attributes/attribute_manager.h"
#include "menus/attributes/number_text.h"
#include "menus/attributes/upgrade_payment.h"
#include "platform/engine/save_batch.h"

namespace mf {

void PlayerHealthManager::Start() { WireUpgradeRow(*this, &PlayerHealthManager::OnHealthClick); }

void PlayerHealthManager::SetHealthData(std::int32_t currHealthLevel, std::int32_t currCoinRequired,
                                        std::int32_t maxHealth_) {
  curHealthLevel = currHealthLevel;
  maxHealth = static_cast<float>(maxHealth_);
  coins = static_cast<float>(currCoinRequired);
  UpdateUI(curHealthLevel, RoundToInt(coins));
}

void PlayerHealthManager::OnHealthClick() {
  // The coins spent and the upgrade reach the disk together, or neither does.
  SaveBatch batch(engine());
  if (!PayForUpgrade(coinMngr.get(), coins)) return;
  // A hand-edited profile may hold no health at all: step from 1 rather than divide by it.
  if (maxHealth <= 0) maxHealth = 1;
  // Each step is smaller than the one before.
  maxHealth += 31 / maxHealth * 100;
  coins += kUpgradePriceStep;
  curHealthLevel = SaturatingAdd(curHealthLevel, 1);  // a hand-edited level stops at the limit
  UpdateUI(curHealthLevel, RoundToInt(coins));
  AttributeManager::Instance()->UpdateHealthData(curHealthLevel, RoundToInt(maxHealth),
                                                 RoundToInt(coins));
}

void PlayerHealthManager::UpdateUI(std::int32_t level, std::int32_t price) {
  ShowUpgradeRow(txtcurrentHealth, txtPrice, level, price);
}

}  // namespace mf

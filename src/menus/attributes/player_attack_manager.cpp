/*
 * Sells attack levels: SetAttackData seeds the row's level, damage and price, and a paid click
 * advances all three, redraws the row and hands the results to AttributeManager, which stores them
 * in the profile.
 */
#include "menus/attributes/player_attack_manager.h"

#include "data/saturating_add.h"
#include "menus/attributes/attribute_manager.h"
#include "menus/attributes/number_text.h"
#include "menus/attributes/upgrade_payment.h"
#include "platform/engine/engine.h"
#include "platform/engine/save_batch.h"

namespace mf {

void PlayerAttackManager::Start() { WireUpgradeRow(*this, &PlayerAttackManager::OnAttackClick); }

void PlayerAttackManager::SetAttackData(std::int32_t currAttackLevel, std::int32_t currCoinRequired,
                                        float maxAttack_) {
  curAttackLevel = currAttackLevel;
  maxAttack = maxAttack_;
  coins = static_cast<float>(currCoinRequired);
  UpdateUI(curAttackLevel, RoundToInt(coins));
}

void PlayerAttackManager::OnAttackClick() {
  // The coins spent and the upgrade reach the disk together, or neither does.
  SaveBatch batch(engine());
  // Pays the old price, so it must run before coins is raised. On failure the row's values stay
  // untouched.
  if (!PayForUpgrade(coinMngr.get(), coins)) return;
  engine().log().Info("max Attack: " + GeneralText(maxAttack));
  maxAttack += 2;
  engine().log().Info("max Attack: " + GeneralText(maxAttack));
  // From level 1, damage 10 and price 50, one purchase gives level 2, damage 12 and price 71.
  coins += kUpgradePriceStep;
  curAttackLevel = SaturatingAdd(curAttackLevel, 1);  // a hand-edited level stops at the limit
  UpdateUI(curAttackLevel, RoundToInt(coins));
  AttributeManager::Instance()->UpdateAttackData(curAttackLevel, RoundToInt(maxAttack),
                                                 RoundToInt(coins));
}

void PlayerAttackManager::UpdateUI(std::int32_t level, std::int32_t price) {
  ShowUpgradeRow(txtcurrentAttack, txtPrice, level, price);
}

}  // namespace mf

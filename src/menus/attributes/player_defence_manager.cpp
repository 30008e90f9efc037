/*
 * Sells defence levels from the row's own copy of level, defence and price. SetDefenceData must
 * seed that copy before a click can charge the right price; a paid click then advances it and
 * passes the result to AttributeManager for display and saving.
 */
#include "menus/attributes/player_defence_manager.h"

#include "data/saturating_add.h"
#include "menus/attributes/attribute_manager.h"
#include "menus/attributes/number_text.h"
#include "menus/attributes/upgrade_payment.h"
#include "platform/engine/save_batch.h"

namespace mf {

void PlayerDefenceManager::Start() { WireUpgradeRow(*this, &PlayerDefenceManager::OnDefenceClick); }

void PlayerDefenceManager::SetDefenceData(std::int32_t currDefenceLevel,
                                          std::int32_t currCoinRequired, float maxDefence_) {
  curDefenceLevel = currDefenceLevel;
  maxDefence = maxDefence_;
  coins = static_cast<float>(currCoinRequired);
  UpdateUI(curDefenceLevel, RoundToInt(coins));
}

void PlayerDefenceManager::OnDefenceClick() {
  // The coins spent and the upgrade reach the disk together, or neither does.
  SaveBatch batch(engine());
  if (!PayForUpgrade(coinMngr.get(), coins)) return;
  // A defence of 1 becomes about 1.2 and is shown as "1.20 %".
  maxDefence += 0.2f;
  coins += kUpgradePriceStep;
  curDefenceLevel = SaturatingAdd(curDefenceLevel, 1);  // a hand-edited level stops at the limit
  UpdateUI(curDefenceLevel, RoundToInt(coins));
  // Defence goes over unrounded, so its fractional steps add up across purchases; the price is
  // rounded to an integer.
  AttributeManager::Instance()->UpdateDefenceData(curDefenceLevel, maxDefence, RoundToInt(coins));
}

void PlayerDefenceManager::UpdateUI(std::int32_t level, std::int32_t price) {
  ShowUpgradeRow(txtcurrentDefence, txtPrice, level, price);
}

}  // namespace mf

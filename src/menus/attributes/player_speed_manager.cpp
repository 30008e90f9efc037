#include "menus/attributes/player_speed_manager.h"

#include <string>

#include "data/coin_manager.h"
#include "menus/attributes/attribute_manager.h"
#include "menus/attributes/number_text.h"
#include "menus/attributes/upgrade_payment.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/save_batch.h"
#include "platform/engine/text.h"

namespace mf {

void PlayerSpeedManager::Start() {
  coinMngr = engine().FindObjectOfType<CoinManager>();
  if (btnPlus)
    btnPlus->onClick.Add([self = Ref<PlayerSpeedManager>(this)] {
      if (self) self->OnSpeedClick();
    });
}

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
  curSpeedLevel += 1;
  UpdateUI(curSpeedLevel, RoundToInt(coins));
  AttributeManager::Instance()->UpdateSpeedData(curSpeedLevel, maxMovementSpeed, maxAttackSpeed,
                                                RoundToInt(coins));
}

void PlayerSpeedManager::UpdateUI(std::int32_t level, std::int32_t price) {
  if (txtcurrentSpeed) txtcurrentSpeed->SetText(std::to_string(level));
  if (txtPrice) txtPrice->SetText(std::to_string(price));
}

}  // namespace mf

/*
 * Moves the profile's numbers between the player data, the labels and the four upgrade rows. Start
 * makes sure the profile is loaded, and GetData pushes its values out to the labels and rows. When
 * a row sells a level, it calls back the matching Update method, which refreshes the label, writes
 * the new totals into the profile and saves. The rows work on their own copies, so a profile
 * changed elsewhere reaches them only through another GetData.
 */
#include "menus/attributes/attribute_manager.h"

#include <string>

#include "data/global_value.h"
#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "menus/attributes/number_text.h"
#include "menus/attributes/player_attack_manager.h"
#include "menus/attributes/player_defence_manager.h"
#include "menus/attributes/player_health_manager.h"
#include "menus/attributes/player_speed_manager.h"
#include "platform/engine/text.h"

namespace mf {
namespace {

void Show(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void AttributeManager::Start() {
  playerDataManager = PlayerDataManager::Instance();
  PlayerData& profile = *playerDataManager->playerData;
  // A profile already read or written in this run is the newest one: reading the file over
  // it would drop the kills and experience of missions played since the last save.
  if (!profile.synced) profile.LoadData();
  GetData();
}

void AttributeManager::OnDisable() {
  SaveProfile();
}

// The tests matter when the tab is hidden before Start has run: the manager is then still empty
// and there is nothing to save.
void AttributeManager::SaveProfile() {
  if (playerDataManager && playerDataManager->playerData) playerDataManager->playerData->SaveData();
}

void AttributeManager::GetData() {
  const Player& p = profile();
  Show(txtPlayerLevel, std::to_string(p.playerLevel));
  // The kill total comes from GlobalValue, while the other labels are read from the profile.
  Show(txtTotalHuntedAnimals, std::to_string(GlobalValue::TotalKills()));
  Show(txtUserXP, std::to_string(p.currentXP) + "/" + std::to_string(p.requiredXP));
  Show(txtPlayerHealth, std::to_string(p.maxHealth));
  Show(txtMovementSpeed, GeneralText(p.maxMovementSpeed));
  Show(txtDamage, std::to_string(p.maxDamage));
  Show(txtAttackSpeed, GeneralText(p.maxAttackSpeed));
  Show(txtDefence, GeneralText(p.maxDefence) + " %");

  // Each row gets level, price and value together, because its next purchase is computed from
  // these three and not from the profile.
  PlayerHealthManager::Instance()->SetHealthData(p.currHealthCount, p.coinAgainstHealth,
                                                 p.maxHealth);
  PlayerDefenceManager::Instance()->SetDefenceData(p.currDefenceCount, p.coinAgainstDefence,
                                                   p.maxDefence);
  // The profile stores damage as an integer, but the row counts in float, hence the cast.
  PlayerAttackManager::Instance()->SetAttackData(p.currAttackCount, p.coinAgainstAttack,
                                                 static_cast<float>(p.maxDamage));
  PlayerSpeedManager::Instance()->SetSpeedData(p.currSpeedCount, p.coinAgainstSpeed,
                                               p.maxMovementSpeed, p.maxAttackSpeed);
}

// The arguments are the new totals after the purchase, not increments, so they replace the stored
// values.
void AttributeManager::UpdateHealthData(std::int32_t currentHealthLevel, std::int32_t maxHealth,
                                        std::int32_t currentCoinsAgainsHealth) {
  Show(txtPlayerHealth, std::to_string(maxHealth));
  Player& p = profile();
  p.currHealthCount = currentHealthLevel;
  p.maxHealth = maxHealth;
  p.coinAgainstHealth = currentCoinsAgainsHealth;
  // Saved with the coins paid for it (the caller holds a SaveBatch).
  SaveProfile();
}

void AttributeManager::UpdateAttackData(std::int32_t currentAttackLevel, std::int32_t maxAttack,
                                        std::int32_t currentCoinsAgainstAttack) {
  Show(txtDamage, std::to_string(maxAttack));
  Player& p = profile();
  p.currAttackCount = currentAttackLevel;
  p.maxDamage = maxAttack;
  p.coinAgainstAttack = currentCoinsAgainstAttack;
  // Saved with the coins paid for it (the caller holds a SaveBatch).
  SaveProfile();
}

void AttributeManager::UpdateDefenceData(std::int32_t currentDefenceLevel, float maxDefence,
                                         std::int32_t currentCoinsAgainstDefence) {
  Show(txtDefence, TwoDecimalsText(maxDefence) + " %");
  // The reference points into the live profile, so these assignments are what SaveProfile writes.
  // The label is rounded, but the stored defence is not: 1.234 shows as "1.23 %" and stays 1.234.
  Player& p = profile();
  p.currDefenceCount = currentDefenceLevel;
  p.maxDefence = maxDefence;
  p.coinAgainstDefence = currentCoinsAgainstDefence;
  // Saved with the coins paid for it (the caller holds a SaveBatch).
  SaveProfile();
}

// One purchase raises both speeds, which share a single level and price.
void AttributeManager::UpdateSpeedData(std::int32_t currentSpeedLevel, float maxMovementSpeed,
                                       float maxAttackSpeed,
                                       std::int32_t currentCoinsAgainstSpeed) {
  Show(txtMovementSpeed, TwoDecimalsText(maxMovementSpeed) + " %");
  Show(txtAttackSpeed, TwoDecimalsText(maxAttackSpeed) + " %");
  Player& p = profile();
  p.currSpeedCount = currentSpeedLevel;
  p.maxMovementSpeed = maxMovementSpeed;
  p.maxAttackSpeed = maxAttackSpeed;
  p.coinAgainstSpeed = currentCoinsAgainstSpeed;
  // Saved with the coins paid for it (the caller holds a SaveBatch).
  SaveProfile();
}

// Looks the manager up on first use, so a row's Update call or GetData also works before Start has
// set it.
Player& AttributeManager::profile() {
  if (!playerDataManager) playerDataManager = PlayerDataManager::Instance();
  return playerDataManager->playerData->player;
}

void AttributeManager::Dispose() {
  engine().Destroy(&gameObject());
}

}  // namespace mf

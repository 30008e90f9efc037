#pragma once

#include <cstdint>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class PlayerDataManager;
struct Player;
class Text;

// The attributes tab of the animal selection screen: shows the profile's numbers and takes
// the four upgrade rows' purchases into the profile in memory. The profile is written to
// its file whenever the tab is hidden or the screen is left (the coins are saved by the
// wallet at once).
class AttributeManager : public Singleton<AttributeManager> {
 public:
  static constexpr const char* kTypeName = "AttributeManager";

  Ref<Text> txtPlayerLevel, txtUserXP, txtTotalHuntedAnimals, txtPlayerHealth, txtMovementSpeed,
      txtDamage, txtAttackSpeed, txtDefence;
  Ref<PlayerDataManager> playerDataManager;

  // The first time the tab shows: takes the profile (read from its file unless this run has
  // already read or written it, so kills and experience held in memory are kept) and runs
  // GetData().
  void Start() override;
  // Saves the profile, once the tab has started.
  void OnDisable() override;

  // Fills every label from the profile and seeds the four rows with their level, price and
  // value(s): health as an integer, speeds in general format, defence in general format + " %".
  void GetData();

  // A row bought a level: show the new value(s), store level, value(s) and price in the
  // profile and save it (the row holds a SaveBatch, so the coins paid land with it). Health and
  // damage are shown as integers; defence and the two speeds with two decimals followed by " %".
  void UpdateHealthData(std::int32_t currentHealthLevel, std::int32_t maxHealth,
                        std::int32_t currentCoinsAgainsHealth);
  void UpdateAttackData(std::int32_t currentAttackLevel, std::int32_t maxAttack,
                        std::int32_t currentCoinsAgainstAttack);
  void UpdateDefenceData(std::int32_t currentDefenceLevel, float maxDefence,
                         std::int32_t currentCoinsAgainstDefence);
  void UpdateSpeedData(std::int32_t currentSpeedLevel, float maxMovementSpeed, float maxAttackSpeed,
                       std::int32_t currentCoinsAgainstSpeed);

  // Destroys the tab's object.
  void Dispose();

 private:
  Player& profile();
  void SaveProfile();
};

}  // namespace mf

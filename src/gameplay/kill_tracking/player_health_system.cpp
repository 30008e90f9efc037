/*
 * Tracks the health of the player's animal and passes each hit on to the HUD, the event listeners
 * and the animal controller. Start must run before the first hit, because it replaces the default
 * health with the profile's. A hit that empties the health goes on to PlayerDeath, which ends the
 * visit.
 */
#include "gameplay/kill_tracking/player_health_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "gameplay/hud/game_play_ui_handler.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/engine.h"
#include "platform/packages/animal_controller.h"

namespace mf {

namespace {

std::int32_t ProfileMaxHealth() {
  PlayerData* profile = PlayerDataManager::Instance()->playerData;
  return profile ? profile->player.maxHealth : 0;
}

}  // namespace

void PlayerHealthSystem::Start() { CurrentHealth = StartingHealth = ProfileMaxHealth(); }

void PlayerHealthSystem::DamagePlayer(std::int32_t DamageAmount) {
  // In 64 bits, so an extreme amount cannot overflow.
  const std::int64_t left = static_cast<std::int64_t>(CurrentHealth) - DamageAmount;
  CurrentHealth = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  ShowHealth(CurrentHealth);
  // Runs before the floor at 0: with 30 health and a hit of 50, listeners and the HUD first get
  // -20, and the HUD then gets 0.
  DamageEvent.Invoke();
  ForwardToController(DamageAmount);
  if (CurrentHealth <= 0) {
    CurrentHealth = 0;
    ShowHealth(0);
    PlayerDeath();
  }
}

void PlayerHealthSystem::PlayerDeath() {
  DeathEvent.Invoke();
  // DeathEvent listeners have already run by now, so they act before the failure window is
  // created.
  if (GamePlay* gamePlay = GamePlay::Current()) gamePlay->MissionFailed();
}

void PlayerHealthSystem::ShowHealth(std::int32_t val) {
  // Looked up rather than created: a scene without a HUD shows nothing.
  if (auto* hud = engine().FindObjectOfType<GamePlayUIHandler>()) hud->UpdateHealth(val, StartingHealth);
}

void PlayerHealthSystem::ForwardToController(std::int32_t amount) {
  if (auto* controller = GetComponent<AnimalController>()) controller->Damage(amount);
}

}  // namespace mf

/*
 * Books the death of one animal. Lifetime totals and the message come first and need no visit;
 * after that the mode decides. Survival updates its tally and removes the body after a delay,
 * while a mission ticks off one matching target and, once enough are ticked, starts the delayed
 * success.
 */
#include "gameplay/kill_tracking/ai_animal_controler.h"

#include <string>

#include "data/catalogue.h"
#include "data/global_value.h"
#include "data/navigator.h"
#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "data/saturating_add.h"
#include "gameplay/kill_tracking/extensions.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"

namespace mf {

void AiAnimalControler::AnimalDead() {
  // An animal that dies outside a visit (a scene without a mission controller) still counts
  // for the player's totals.
  GamePlay* gamePlay = GamePlay::Current();
  if (gamePlay) gamePlay->DisplayTotalKills = SaturatingAdd(gamePlay->DisplayTotalKills, 1);
  if (PlayerData* profile = PlayerDataManager::Instance()->playerData) {
    profile->player.maxHuntAnimal = SaturatingAdd(profile->player.maxHuntAnimal, 1);
  }
  GlobalValue::SetTotalKills(SaturatingAdd(GlobalValue::TotalKills(), 1));
  engine().log().Info("kILLED ENEMY");
  engine().messages().Post(std::string(AnimaltypeName(animaltype)) + " down");
  // What follows needs a visit; the totals above are already counted.
  if (!gamePlay) return;

  if (gamePlay->IsSurvival()) {
    gamePlay->Totalkills();
    StartRoutine(DestroyAi());
    return;
  }

  Missions* mission = gamePlay->ActiveMission();
  if (!mission) return;
  std::vector<Animals>& animals = mission->animals;
  for (Animals& entry : animals) {
    // Entries already ticked are passed over, so with two entries of one kind the first kill takes
    // the first and the second kill the other.
    if (entry.iskilled || entry.type != animaltype) continue;
    // One kill takes one entry: a mission that lists a kind twice needs two kills.
    engine().log().Info("kILLED ENEMY22");
    entry.iskilled = true;
    const int i = Extensions::findIndex(animals, entry);
    gamePlay->NoOFAnimals = SaturatingAdd(gamePlay->NoOFAnimals, 1);
    // Icons are matched to targets by position. The icon list may be shorter than the target list,
    // and the kill counts even without an icon.
    if (i >= 0 && static_cast<std::size_t>(i) < gamePlay->AiSpawnImage.size()) {
      if (Image* icon = gamePlay->AiSpawnImage[static_cast<std::size_t>(i)].get()) {
        icon->gameObject().SetActive(false);
      }
    }
    // With three targets the third counted kill starts the success routine.
    if (gamePlay->NoOFAnimals >= static_cast<std::int32_t>(animals.size())) StartRoutine(KillAllEnemy());
    break;
  }
}

Routine AiAnimalControler::KillAllEnemy() {
  co_await WaitForSeconds{kSuccessDelay};
  // Looked up again after the wait, because the visit may have ended in the meantime.
  if (GamePlay* gamePlay = GamePlay::Current()) gamePlay->MissionSuccess();
}

Routine AiAnimalControler::DestroyAi() {
  co_await WaitForSeconds{kBodyLifetime};
  engine().Destroy(&gameObject());
}

}  // namespace mf

#include "data/my_initializer.h"

#include <string>
#include <variant>

#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/global_value.h"
#include "data/player_data.h"
#include "data/saturating_add.h"
#include "platform/engine/engine.h"
#include "platform/engine/save_batch.h"

namespace mf {
namespace {

// What the first-run flag holds, for the log: "is not set", "holds 2", "holds the text "1"".
std::string FirstRunFound(const PreferenceStore& prefs) {
  const auto& entries = prefs.entries();
  const auto it = entries.find(GlobalValue::FirstRunString);
  if (it == entries.end()) return "is not set";
  if (std::holds_alternative<std::string>(it->second)) {
    return "holds the text \"" + PreferenceStore::Format(it->second) + "\"";
  }
  return "holds " + PreferenceStore::Format(it->second);
}

}  // namespace

void MyInitializer::Awake() { coinManager = engine().FindObjectOfType<CoinManager>(); }

void MyInitializer::LoadSavedFilesOnce() {
  if (playerData && !playerData->synced) playerData->LoadData();
  if (charactersData && !charactersData->synced) charactersData->LoadGameData();
}

bool MyInitializer::SavesOfAPlayerExist() {
  SavedFiles& saves = engine().saves();
  return engine().prefs().lostValues() || saves.HasTrace(PlayerData::FilePath()) ||
         saves.HasTrace(CharactersData::FilePath());
}

void MyInitializer::Start() {
  if (GlobalValue::FirstRun() == 1) {
    LoadSavedFilesOnce();
    return;
  }
  // Everything a new player starts with lands on disk as one, or not at all.
  SaveBatch batch(engine());
  if (SavesOfAPlayerExist()) {
    // The preferences were lost, not the player: their profile and roster stay as saved,
    // and nothing is paid out again.
    engine().log().Error("\"FirstRun\" " + FirstRunFound(engine().prefs()) +
                         " but a player's saves exist; the first-run set-up is skipped");
    GlobalValue::SetFirstRun(1);
    if (!engine().prefs().HasKey(GlobalValue::backgroundvolume)) GlobalValue::SetBgVolume(1.0f);
    if (!engine().prefs().HasKey(GlobalValue::buttonvolume)) GlobalValue::SetSoundVolume(1.0f);
    if (mapsData && GlobalValue::SaveMapData().empty()) mapsData->ResetData();
    LoadSavedFilesOnce();
    return;
  }
  GlobalValue::SetFirstRun(1);
  GlobalValue::SetBgVolume(1.0f);
  GlobalValue::SetSoundVolume(1.0f);
  if (CoinManager* wallet = coinManager.get()) {
    wallet->SetCoin(SaturatingAdd(wallet->Coin(), kFirstRunCoins));
  } else {
    // A scene without a wallet still gives the new player the starting coins.
    GlobalValue::SetTotalCoins(SaturatingAdd(GlobalValue::TotalCoins(), kFirstRunCoins));
  }
  if (mapsData) mapsData->ResetData();
  if (charactersData) charactersData->ResetData();
  if (playerData) playerData->ResetData();
}

void MyInitializer::OnApplicationQuit() {
  // Quitting before the first frame: the saved files have not been read yet.
  if (GlobalValue::FirstRun() == 1) LoadSavedFilesOnce();
  if (mapsData) mapsData->SaveGame("");
  // Unchanged bytes write nothing.
  if (playerData && playerData->synced) playerData->SaveData();
}

}  // namespace mf

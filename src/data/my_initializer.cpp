#include "data/my_initializer.h"

#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/global_value.h"
#include "data/player_data.h"
#include "data/saturating_add.h"
#include "platform/engine/engine.h"

namespace mf {

void MyInitializer::Awake() { coinManager = engine().FindObjectOfType<CoinManager>(); }

void MyInitializer::LoadSavedProfileOnce() {
  if (playerData && !playerData->synced && GlobalValue::FirstRun() == 1) playerData->LoadData();
}

void MyInitializer::Start() {
  if (GlobalValue::FirstRun() == 1) {
    LoadSavedProfileOnce();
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
  if (mapsData) mapsData->SaveGame("");
  // Quitting before the first frame: the saved profile has not been read yet.
  LoadSavedProfileOnce();
  if (playerData) playerData->SaveData();
}

}  // namespace mf

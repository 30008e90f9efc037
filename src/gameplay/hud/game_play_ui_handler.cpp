/*
 * Fills the HUD's widgets from three sources that refresh differently. Coin and diamond texts are
 * written once at start and then follow the wallets' change events; name, portrait, level and
 * experience are read from the roster and profile when GetProfileData() runs; health moves when
 * UpdateHealth() is called from outside. Widgets are looked up through their handles at the moment
 * of writing, so one that is unset or gone is skipped and the rest still update.
 */
#include "gameplay/hud/game_play_ui_handler.h"

#include <string>

#include "ads/ad_manager.h"
#include "data/characters_data.h"
#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "gameplay/mission_controller/game_play.h"
#include "gameplay/popups/popup_handler.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"

namespace mf {

namespace {

void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->SetText(std::move(text));
}

// A bar from 0 to `max` standing at `value`.
void SetBar(const Ref<Slider>& bar, float value, float max) {
  if (Slider* s = bar.get()) {
    // The limits go in before the value, so SetValue() works against the new range and not the one
    // left by an earlier call.
    s->minValue = 0;
    s->maxValue = max;
    s->SetValue(value);
  }
}

// Null while no profile is loaded; callers then leave their texts and bars as they stand. The
// pointer leads into the manager's own data, so use it at once and don't keep it.
const Player* Profile() {
  PlayerData* data = PlayerDataManager::Instance()->playerData;
  return data ? &data->player : nullptr;
}

}  // namespace

void GamePlayUIHandler::Start() {
  coinManager = GetComponent<CoinManager>();
  diamondManager = GetComponent<DiamondManager>();
  if (CoinManager* coins = coinManager.get()) {
    // The event reports later changes, so the present balance has to be written here; otherwise
    // the text would keep its layout content until the first coin is gained or spent.
    UpdateCoins(coins->Coin());
    coinListener_ = Listen(coins, &CoinManager::CoinChanged, [this](std::int32_t c) { UpdateCoins(c); });
  }
  if (DiamondManager* diamonds = diamondManager.get()) {
    UpdateDiamonds(diamonds->Diamond());
    diamondListener_ = Listen(diamonds, &DiamondManager::DiamondChanged,
                              [this](std::int32_t d) { UpdateDiamonds(d); });
  }
  // The same number goes in twice: a maxHealth of 120 gives a full bar and "120/120".
  if (const Player* p = Profile()) UpdateHealth(p->maxHealth, p->maxHealth);
  if (Button* pause = btnPause.get()) pause->onClick.Add([this] { OnPauseClick(); });
  GetProfileData();
}

void GamePlayUIHandler::OnDestroy() {
  // The wallet callbacks capture a plain `this`, so both are cut before the object goes; a balance
  // change after that must not reach it.
  coinListener_.Disconnect();
  diamondListener_.Disconnect();
  Dispose();
}

void GamePlayUIHandler::UpdateCoins(std::int32_t coin_) { SetText(txtCoins, std::to_string(coin_)); }

void GamePlayUIHandler::UpdateDiamonds(std::int32_t diamond_) {
  SetText(txtDiamonds, std::to_string(diamond_));
}

void GamePlayUIHandler::UpdateHealth(std::int32_t val, std::int32_t totalval) {
  SetBar(healthSlider, static_cast<float>(val), static_cast<float>(totalval));
  SetText(txtHealth, std::to_string(val) + "/" + std::to_string(totalval));
}

void GamePlayUIHandler::GetProfileData() {
  GamePlay* gamePlay = engine().FindObjectOfType<GamePlay>();
  const CharactersData* roster = gamePlay ? gamePlay->playersData : nullptr;
  // -1 stands for "no roster", so a scene without a GamePlay or its playersData keeps the portrait
  // and name of the layout. The profile part below does not depend on it.
  const int index = roster ? roster->CurrentPlayerIndex() : -1;
  if (index >= 0) {
    const Characters& animal = roster->characters[static_cast<std::size_t>(index)];
    if (Image* portrait = imgPlayer.get()) portrait->picture = animal.characterShownSprite;
    SetText(txtPlayerName, animal.name);
  }
  if (const Player* p = Profile()) {
    SetText(txtPlayerLevel, "LEVEL " + std::to_string(p->playerLevel));
    SetText(txtnextLevel, std::to_string(p->currentXP) + "/" + std::to_string(p->requiredXP));
    SetBar(nextLevelSlider, static_cast<float>(p->currentXP), static_cast<float>(p->requiredXP));
  }
}

void GamePlayUIHandler::OnPauseClick() {
  // With no template set there is no window to fill, yet the ads further down are still asked for.
  GameObject* window = winPause.empty() ? nullptr : engine().Instantiate(winPause);
  if (PopupHandler* popup = window ? window->GetComponent<PopupHandler>() : nullptr) {
    const GamePlay* gamePlay = engine().FindObjectOfType<GamePlay>();
    popup->SetFigures(gamePlay ? gamePlay->Gold : 0,
                      std::to_string(gamePlay ? gamePlay->Daimond : 0),
                      gamePlay ? gamePlay->DisplayTotalKills : 0, gamePlay ? gamePlay->RewardXp : 0);
  }
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) {
    ads->ShowInterStitial();
    ads->ShowRectangle();
  }
}

void GamePlayUIHandler::Dispose() { engine().Destroy(&gameObject()); }

}  // namespace mf

#pragma once

#include <cstdint>
#include <string>

#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/singleton.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class GameObject;
class Image;
class Slider;
class Text;

// The heads-up display of the gameplay scene: coin and diamond balances (following the
// wallets on its own object), the health of the player's animal, its portrait, name, level
// and experience; it holds the countdown text, the timer panel and the minimap panel that
// the mission controller switches and writes. Its pause control opens the pause window.
//
// A per-scene singleton (not kept across loads): the mission controller and the player's
// health reach it as GamePlayUIHandler::Instance().
class GamePlayUIHandler final : public Singleton<GamePlayUIHandler> {
 public:
  static constexpr const char* kTypeName = "GamePlayUIHandler";

  // --- Settings of the scene ---------------------------------------------------------------
  Ref<Slider> healthSlider;     // health bar of the player's animal
  Ref<Text> txtHealth;          // "current/full"
  Ref<Slider> nextLevelSlider;  // experience bar
  Ref<Text> txtnextLevel;       // "current/required" experience
  Ref<Image> imgPlayer;         // portrait of the player's animal
  Ref<Text> txtPlayerName;      // name of the player's animal
  Ref<Text> txtPlayerLevel;     // "LEVEL n"
  Ref<Text> Timetxt;            // countdown text, written by the mission controller
  Ref<GameObject> Timer;        // timer panel, shown or hidden by the mission controller
  Ref<Text> txtCoins;           // coin balance
  Ref<Text> txtDiamonds;        // diamond balance
  Ref<GameObject> miniMap;      // minimap panel, hidden by the mission controller on success
  Ref<Button> btnPause;         // pause control
  std::string winPause;         // template: the pause window

  // The wallets carried by the HUD's own object, taken on the first frame.
  Ref<CoinManager> coinManager;
  Ref<DiamondManager> diamondManager;

  // First frame: takes the two wallets of its own object, shows their balances and follows
  // them; shows the profile's maxHealth as full health; wires the pause control; reads the
  // profile (GetProfileData()).
  void Start() override;
  // Stops following the wallets, then Dispose().
  void OnDestroy() override;

  // txtCoins = `coin_` in decimal.
  void UpdateCoins(std::int32_t coin_);
  // txtDiamonds = `diamond_` in decimal.
  void UpdateDiamonds(std::int32_t diamond_);
  // The health bar runs from 0 to `totalval` and stands at `val`; txtHealth = "val/totalval".
  void UpdateHealth(std::int32_t val, std::int32_t totalval);
  // Portrait and name of the roster's current animal; "LEVEL n", "current/required" and the
  // experience bar from the profile. Read once per visit: what the visit pays at its end is
  // not shown here.
  void GetProfileData();
  // Creates a pause window (every press makes a new one) showing the visit's coins,
  // diamonds, kills and experience so far (0 before play has started), then asks for an
  // interstitial and the medium rectangle. The window is up before the ads are asked for,
  // so an ad shown over it restores the window's 0.001 time scale when it completes.
  void OnPauseClick();
  // Destroys the HUD's object (at the end of the frame; nothing when already going).
  void Dispose();

 private:
  ScopedConnection<CoinManager, std::int32_t> coinListener_;
  ScopedConnection<DiamondManager, std::int32_t> diamondListener_;
};

}  // namespace mf

#pragma once

#include <cstdint>
#include <string>

#include "data/singleton.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace mf {

class Button;
class CharactersData;
class CoinManager;
class DiamondManager;
class GameObject;
class Image;
class ScreenManager;
class Text;

// The animal selection screen: browse the roster one animal at a time, buy a locked animal
// with coins or with diamonds, and make an owned animal the current one (showing an owned
// animal makes it current at once). Three tabs: customization (the browser), attributes
// and skills. It also opens settings, the store, the rating page and the share sheet, and
// Play leads on to map selection. The roster file is written whenever an animal is shown or
// bought, and when the screen is disabled, left or the game quits.
class CharacterSelection : public Singleton<CharacterSelection> {
 public:
  static constexpr const char* kTypeName = "CharacterSelection";

  // Which wallet a purchase spends.
  enum class Currency { Coins, Diamonds };

  CharactersData* charactersData = nullptr;  // set by the template
  Ref<GameObject> mainCamera;                // the shown model is created under it
  Ref<Button> btnPlay, btnBuyWithDiamonds, btnBuyWithCoins, btnSettings, btnShare, btnRate,
      btnStore;
  Ref<Text> txtPlayerName, txtPlayerDescription, txtPriceDiamonds, txtPriceCoins;
  Ref<Image> imgCharacterProfile;  // the current animal's picture
  Ref<Image> imgCharacter;         // the shown animal's picture
  std::string winSettings;         // the settings window's template
  Ref<GameObject> winCusomization, winAttribute, winSkills;
  Ref<GameObject> selectedCustomization, selectedAttribute, selectedSkills;
  Ref<GameObject> player;  // the model shown now, owned by the screen
  std::int32_t selectedIndex = 0;
  Ref<ScreenManager> screenMngr;
  Ref<CoinManager> CoinMngr;
  Ref<DiamondManager> DiamondMngr;
  std::string subject = "Marrowfen";  // share subject
  std::string body;                   // share text, built at each share

  // Settings: the store page and the store app's deep link, each up to the key that the
  // application identifier follows.
  std::string shareLinkPrefix;
  std::string rateLinkPrefix;

  // Registers, finds the ScreenManager and its wallets, wires the buttons, and marks the
  // animals at roster positions 1 and 2 owned when "PurchaseSecond" / "PurchaseThird" hold 1
  // (the roster file read on enabling decides after that).
  void Awake() override;
  // The current screen becomes CharacterSelection and the roster file is read.
  void OnEnable() override;
  // Shows the current animal on the customization tab.
  void Start() override;
  // Saves the roster (this also runs before the screen is destroyed).
  void OnDisable() override;
  void OnApplicationQuit() override;

  // Browse arrows (the `play` click sound): the next / previous animal, wrapping around.
  void RightClick();
  void LeftClick();
  // Tab buttons (the `other` click sound): 0 customization, 1 attributes, 2 skills. The
  // model is shown on the customization tab only.
  void TopButtonsClick(int val);

  // Buy the shown animal at its coin / diamond price. A balance equal to the price buys it
  // and leaves 0; one less buys nothing. Each click then records "PurchaseSecond" /
  // "PurchaseThird" for the animals 1 and 2 owned, and plays the `other` click sound.
  void OnBuyWithCoinsClick();
  void OnBuyWithDiamondsClick();
  // The shown animal becomes the current one; the map screen opens and this screen goes.
  void OnPlayClick();
  // Opens the settings window; the top panel and this screen go and the menu camera shows.
  void OnSettingsClick();
  // Opens the store window through the top panel.
  void OnStoreClick();
  // Opens the rating page: rateLinkPrefix + the application identifier.
  void OnRateClick();
  // Offers the store page link (shareLinkPrefix + the application identifier) through the
  // system share sheet, at the end of the frame.
  void OnAndroidTextSharingClick();
  void OnShareClick();

  // Destroys the shown model and the screen.
  void Dispose();

 private:
  // Shows animal `index`: model, picture, name and description; an owned animal becomes the
  // current one, a locked one shows its prices and the buy buttons.
  void InitPlayer(int index);
  // Removes the model, hides the three tabs and their marks, shows `panel`.
  void PanelActive(GameObject* panel);
  void SetPrice(int index);
  // true: the two buy buttons show and Play hides; false: the other way round.
  void BuyButtonHandler(bool val);
  // The one place an animal is bought (see OnBuyWithCoinsClick).
  void Purchase(Currency currency);
  void DestroyShownModel();
  Routine ShareRoutine();
  int RosterSize() const;
};

}  // namespace mf

/*
 * Turns one roster position, selectedIndex, into what the player sees: the arrows move it, and
 * InitPlayer builds the model, labels, buttons and current-animal setting from it. Awake collects
 * the wallets and wires the buttons, OnEnable then reads the roster, and Start shows the current
 * animal. InitPlayer overwrites the model handle without destroying what it held, so its callers
 * clear the old model first. Both buy buttons meet in Purchase, which changes the wallet, the
 * roster marks and the preference flags under one SaveBatch.
 */
#include "menus/animal_selection/character_selection.h"

#include <string>

#include "data/characters_data.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/global_value.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/settings_sound/sound_manager.h"
#include "menus/top_panel_store/top_panel_controller.h"
#include "platform/android/android_activity.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/save_batch.h"
#include "platform/engine/text.h"

namespace mf {
namespace {

void Show(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// For widgets, which are hidden through the object that carries them. A Ref<GameObject> still
// picks the plain overload above, because a non-template function wins when both match equally
// well.
template <class B>
void SetShown(const Ref<B>& widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

// Connects a button to a member function. A button the template left empty is skipped, and the
// captured Ref is tested again at click time, so the handler is not called through an empty one.
template <class F>
void Wire(const Ref<Button>& button, const Ref<CharacterSelection>& self, F handler) {
  if (!button) return;
  button->onClick.Add([self, handler] {
    if (self) (self.get()->*handler)();
  });
}

}  // namespace

void CharacterSelection::Awake() {
  Singleton::Awake();
  screenMngr = engine().FindObjectOfType<ScreenManager>();
  // Both wallets sit on the ScreenManager's object. Without it they stay empty, and Purchase then
  // treats the price as not affordable.
  if (screenMngr) {
    CoinMngr = screenMngr->GetComponent<CoinManager>();
    DiamondMngr = screenMngr->GetComponent<DiamondManager>();
  }

  const Ref<CharacterSelection> self(this);
  Wire(btnPlay, self, &CharacterSelection::OnPlayClick);
  Wire(btnBuyWithDiamonds, self, &CharacterSelection::OnBuyWithDiamondsClick);
  Wire(btnBuyWithCoins, self, &CharacterSelection::OnBuyWithCoinsClick);
  Wire(btnSettings, self, &CharacterSelection::OnSettingsClick);
  Wire(btnRate, self, &CharacterSelection::OnRateClick);
  Wire(btnShare, self, &CharacterSelection::OnAndroidTextSharingClick);
  Wire(btnStore, self, &CharacterSelection::OnStoreClick);

  // Purchases are also kept in two preference flags; the roster file read when the screen
  // is enabled has the last word.
  struct Flag {
    const char* key;
    std::size_t animal;
    const char* line;
  };
  static constexpr Flag kFlags[] = {
      {GlobalValue::PurchaseSecondString, 1, "First Character is Unlocked Now"},
      {GlobalValue::PurchaseThirdString, 2, "Second Character is Unlocked Now"},
  };
  for (const Flag& flag : kFlags) {
    if (engine().prefs().GetInt(flag.key) != 1) continue;
    SetShown(btnBuyWithCoins, false);
    SetShown(btnBuyWithDiamonds, false);
    SetShown(btnPlay, true);
    // The bounds test lets a short roster pass: with two animals, the flag for position 2 still
    // switches the buttons but marks nothing.
    if (charactersData && flag.animal < charactersData->characters.size()) {
      charactersData->characters[flag.animal].unlock = true;
    }
    engine().log().Info(flag.line);
  }
}

void CharacterSelection::OnEnable() {
  // Relies on Awake having looked up screenMngr already.
  if (screenMngr) screenMngr->screens = Screens::CharacterSelection;
  if (charactersData) charactersData->LoadGameData();
}

void CharacterSelection::Start() {
  // Without roster data the index is -1, which InitPlayer rejects, so the tab opens with no model.
  selectedIndex = charactersData ? charactersData->CurrentPlayerIndex() : -1;
  // The order matters: PanelActive destroys the model and hides all three tab marks, so the mark
  // and the new model have to come after it.
  PanelActive(winCusomization.get());
  SetShown(selectedCustomization, true);
  InitPlayer(selectedIndex);
}

void CharacterSelection::OnDisable() {
  if (charactersData) charactersData->SaveCharacterData();
}

void CharacterSelection::OnApplicationQuit() {
  if (charactersData) charactersData->SaveCharacterData();
}

// Gives 0 when there is no roster data, so a range check against it also protects the
// charactersData dereference that follows. The result is signed to compare cleanly with
// selectedIndex, which can be -1.
int CharacterSelection::RosterSize() const {
  return charactersData ? static_cast<int>(charactersData->characters.size()) : 0;
}

void CharacterSelection::DestroyShownModel() {
  if (GameObject* model = player.get()) {
    // Hidden at once so only the new model shows while the old one waits for the frame's end.
    model->SetActive(false);
    engine().Destroy(model);
  }
  // Emptying the handle makes a repeated call harmless, for example when Dispose follows a tab
  // change that already removed the model.
  player.reset();
}

void CharacterSelection::PanelActive(GameObject* panel) {
  DestroyShownModel();
  for (const Ref<GameObject>& each : {winCusomization, winAttribute, winSkills,
                                      selectedCustomization, selectedAttribute, selectedSkills}) {
    SetShown(each, false);
  }
  // Has to follow the loop, because the panel passed in is one of those just hidden.
  if (panel) panel->SetActive(true);
}

void CharacterSelection::InitPlayer(int index) {
  // Covers the -1 index, an empty roster and absent roster data in one test.
  if (index < 0 || index >= RosterSize()) return;
  auto& roster = charactersData->characters;
  Characters& animal = roster[static_cast<std::size_t>(index)];

  player = engine().Instantiate(animal.characterObject, mainCamera.get());
  if (imgCharacter) imgCharacter->picture = animal.characterShownSprite;
  Show(txtPlayerName, animal.name);
  Show(txtPlayerDescription, animal.playerDescription);

  // Clears the mark on the whole roster first, so at most one animal ends up selected. While a
  // locked animal is shown none is, and the current player set earlier stays as it was.
  for (Characters& each : roster) each.selected = false;
  if (animal.unlock) {
    animal.selected = true;
    BuyButtonHandler(false);
  } else {
    SetPrice(index);
    BuyButtonHandler(true);
  }

  // True here only if the unlocked branch above set it, so browsing past a locked animal leaves
  // the profile picture and top panel alone.
  if (animal.selected) {
    // Showing an owned animal makes it the current one, Play or not.
    GlobalValue::SetCurrentPlayer(index);
    if (imgCharacterProfile) imgCharacterProfile->picture = animal.characterShownSprite;
    if (TopPanelController* topPanel = TopPanelController::Live()) topPanel->GetProfileData();
  }
  charactersData->SaveCharacterData();
}

// Indexes the roster without a check; InitPlayer has already validated the index.
void CharacterSelection::SetPrice(int index) {
  const Characters& animal = charactersData->characters[static_cast<std::size_t>(index)];
  Show(txtPriceCoins, std::to_string(animal.priceCoins));
  Show(txtPriceDiamonds, std::to_string(animal.priceDiamonds));
}

void CharacterSelection::BuyButtonHandler(bool val) {
  SetShown(btnBuyWithDiamonds, val);
  SetShown(btnBuyWithCoins, val);
  SetShown(btnPlay, !val);
}

void CharacterSelection::RightClick() {
  SoundManager::Click(Audio::play);
  if (RosterSize() == 0) return;
  // With three animals the index runs 0, 1, 2 and back to 0. An index of -1 also moves to 0.
  selectedIndex = selectedIndex < RosterSize() - 1 ? selectedIndex + 1 : 0;
  DestroyShownModel();
  InitPlayer(selectedIndex);
}

void CharacterSelection::LeftClick() {
  SoundManager::Click(Audio::play);
  if (RosterSize() == 0) return;
  // Steps to one past the end before the decrement: with three animals, 0 becomes 3 and then 2. An
  // index of -1 lands on the last animal the same way.
  if (selectedIndex <= 0) selectedIndex = RosterSize();
  selectedIndex -= 1;
  DestroyShownModel();
  InitPlayer(selectedIndex);
}

// PanelActive removes the model for all three tabs, and case 0 alone builds it again.
// selectedIndex is untouched by the tabs, so returning to customization shows the same animal.
// Another value just plays the sound.
void CharacterSelection::TopButtonsClick(int val) {
  SoundManager::Click(Audio::other);
  switch (val) {
    case 0:
      PanelActive(winCusomization.get());
      SetShown(selectedCustomization, true);
      InitPlayer(selectedIndex);
      break;
    case 1:
      PanelActive(winAttribute.get());
      SetShown(selectedAttribute, true);
      break;
    case 2:
      PanelActive(winSkills.get());
      SetShown(selectedSkills, true);
      break;
    default:
      break;
  }
}

void CharacterSelection::OnBuyWithCoinsClick() {
  Purchase(Currency::Coins);
}

void CharacterSelection::OnBuyWithDiamondsClick() {
  Purchase(Currency::Diamonds);
}

void CharacterSelection::Purchase(Currency currency) {
  // The currency spent and the animal bought reach the disk together, or neither does.
  SaveBatch batch(engine());
  if (selectedIndex >= 0 && selectedIndex < RosterSize()) {
    auto& roster = charactersData->characters;
    Characters& animal = roster[static_cast<std::size_t>(selectedIndex)];
    // Stays false for an owned animal, a missing wallet or a low balance. It separates the payment
    // from the unlocking below, which is the same for both currencies.
    bool paid = false;
    // Each button spends its own currency only; an animal already owned is not sold again.
    if (!animal.unlock && currency == Currency::Coins && CoinMngr &&
        CoinMngr->Coin() >= animal.priceCoins) {
      CoinMngr->SetCoin(CoinMngr->Coin() - animal.priceCoins);
      paid = true;
    } else if (!animal.unlock && currency == Currency::Diamonds && DiamondMngr &&
               DiamondMngr->Diamond() >= animal.priceDiamonds) {
      DiamondMngr->SetDiamond(DiamondMngr->Diamond() - animal.priceDiamonds);
      paid = true;
    }
    // An owned animal gets no message, since nothing was refused for lack of money.
    if (!paid && !animal.unlock) {
      engine().messages().Post(currency == Currency::Coins ? "Not enough coins" : "Not enough diamonds");
    }
    if (paid) {
      engine().messages().Post("Bought " + animal.name);
      animal.unlock = true;
      // Repeats what InitPlayer does for an owned animal, but keeps the model already on screen
      // instead of creating it again.
      for (Characters& each : roster) each.selected = false;
      animal.selected = true;
      GlobalValue::SetCurrentPlayer(selectedIndex);
      if (imgCharacterProfile) imgCharacterProfile->picture = animal.characterShownSprite;
      if (TopPanelController* topPanel = TopPanelController::Live()) topPanel->GetProfileData();
      BuyButtonHandler(false);
      charactersData->SaveCharacterData();
    }
  }

  // Whatever the outcome, the flags record every one of the two animals owned now.
  if (RosterSize() > 1 && charactersData->characters[1].unlock) {
    // Runs after failed clicks too, so an animal unlocked in the roster file gets its flag even if
    // it was not bought here. Awake reads these flags back at the next creation of the screen.
    engine().prefs().SetInt(GlobalValue::PurchaseSecondString, 1);
    engine().log().Info("First Character Purchse Successfull");
  }
  if (RosterSize() > 2 && charactersData->characters[2].unlock) {
    engine().prefs().SetInt(GlobalValue::PurchaseThirdString, 1);
    engine().log().Info("Second Character Purchse Successfull");
  }
  SoundManager::Click(Audio::other);
}

void CharacterSelection::OnPlayClick() {
  // Play only shows while an owned animal is shown; a locked one is never played.
  if (selectedIndex < 0 || selectedIndex >= RosterSize() ||
      !charactersData->characters[static_cast<std::size_t>(selectedIndex)].unlock) {
    return;
  }
  GlobalValue::SetCurrentPlayer(selectedIndex);
  UIManager::Instance()->InitMaps();
  Dispose();
}

void CharacterSelection::OnSettingsClick() {
  engine().Instantiate(winSettings);
  SoundManager::Click(Audio::other);
  if (TopPanelController* topPanel = TopPanelController::Live()) topPanel->Dispose();
  if (GameObject* cam = UIManager::Instance()->cam.get()) cam->SetActive(true);
  Dispose();
}

void CharacterSelection::OnStoreClick() {
  // This screen stays open underneath; with no live top panel the click does nothing.
  if (TopPanelController* topPanel = TopPanelController::Live()) topPanel->OnStoreClick();
}

void CharacterSelection::OnRateClick() {
  engine().application().OpenURL(rateLinkPrefix + engine().application().identifier());
  engine().messages().Post("Opened the game's store page in your browser");
}

void CharacterSelection::OnAndroidTextSharingClick() {
  // Filled before the routine starts, because ShareRoutine reads the member after its wait.
  body = shareLinkPrefix + engine().application().identifier();
  StartRoutine(ShareRoutine());
}

void CharacterSelection::OnShareClick() {
  OnAndroidTextSharingClick();
}

// Suspends until the frame ends, then wraps the plain-text send intent in a chooser so the player
// picks the receiving app.
Routine CharacterSelection::ShareRoutine() {
  co_await WaitForEndOfFrame{};
  Intent intent;
  intent.SetAction(Intent::ACTION_SEND).SetType("text/plain");
  intent.PutExtra(Intent::EXTRA_SUBJECT, subject);
  intent.PutExtra(Intent::EXTRA_TEXT, body);
  const Intent chooser = Intent::CreateChooser(intent, "Share Via");
  engine().Service<AndroidActivity>().StartActivity(chooser);
  engine().messages().Post("Shared a link to the game");
}

void CharacterSelection::Dispose() {
  // The model hangs under mainCamera, not under this screen's object, so destroying the screen
  // alone would leave it in the scene.
  DestroyShownModel();
  engine().Destroy(&gameObject());
}

}  // namespace mf

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class Button;
class CoinManager;
class DiamondManager;
class GameObject;
class Image;
class PlayerDataManager;
class ScreenManager;
class Text;

// The skills tab of the animal selection screen: picking a skill shows it, and a skill the
// profile does not own can be bought with diamonds; with too few diamonds the store opens
// instead. Ownership lives in the profile's `skills`, indexed like this tab's list.
class SkillsManager : public Component {
 public:
  // One skill as the tab shows it (ownership is read from the profile, not from `unlock`).
  struct Skill {
    std::string name;
    std::string skillDetail;
    std::int32_t damagePercent = 0;
    float coolDownTime = 0;
    bool unlock = false;
    std::int32_t priceDiamond = 0;
    std::string spriteSkill;
    Ref<GameObject> imgLock;  // the lock mark on this skill's button
  };

  // Set by the screen design; the profile holds at least as many skills.
  std::vector<Skill> skills;
  Ref<Text> txtSkillHeader, txtSkillDetail;
  // The picked skill's figures: damage bonus, cool-down and price.
  Ref<Text> txtDamagePercent, txtCoolDownTime, txtSkillPrice;
  Ref<Image> imgSkill;
  Ref<Button> btnBuySkill;
  Ref<PlayerDataManager> playerDataManager;
  std::int32_t selectedIndex = 0;
  Ref<ScreenManager> screenMngr;  // its object carries the wallets
  Ref<CoinManager> CoinMngr;
  Ref<DiamondManager> DiamondMngr;

  // The first time the tab shows: finds the profile and the wallets, takes the profile (read
  // from its file unless this run has already read or written it) and picks skill 0.
  void Start() override;
  // Saves the profile, once the tab has started.
  void OnDisable() override;

  // Picks skill `index`: shows its name, description, picture and figures, and its buy
  // button and lock mark unless the profile owns it. An index outside the list is ignored.
  void OnSkillClick(int index);
  // Buys the picked skill with diamonds. A balance below the price opens the store window
  // (through the top panel) and changes nothing; an equal balance buys it and leaves 0. A
  // price below 0 buys nothing.
  void OnSkillBuyClick();
  // Shows (true) or hides the picked skill's lock mark and the buy button together.
  void BuyButtonHandler(bool val);

 private:
  // Whether the profile owns skill `index`.
  bool Owned(int index) const;
};

}  // namespace mf

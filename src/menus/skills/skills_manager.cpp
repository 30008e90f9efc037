/*
 * Shows one picked skill at a time and sells it for diamonds. Start finds the profile and wallets
 * and then picks skill 0; each later pick sets selectedIndex, which the purchase and the buy
 * button both work from. Ownership is looked up in the profile by that same index, so the order of
 * the tab's list and of the profile's list must agree.
 */
#include "menus/skills/skills_manager.h"

#include <string>

#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/top_panel_store/top_panel_controller.h"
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

// Seconds without trailing zeros: 8 shows as "8", 2.5 as "2.5".
std::string SecondsText(float seconds) {
  // std::to_string gives six decimals: 2.500000 loses its zeros and becomes 2.5, while 8.000000 is
  // cut to "8." and then loses the point as well.
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void SkillsManager::Start() {
  playerDataManager = PlayerDataManager::Instance();
  screenMngr = engine().FindObjectOfType<ScreenManager>();
  // Without a ScreenManager both wallets stay empty, and OnSkillBuyClick then returns before
  // touching anything.
  if (screenMngr) {
    CoinMngr = screenMngr->GetComponent<CoinManager>();
    DiamondMngr = screenMngr->GetComponent<DiamondManager>();
  }
  PlayerData& profile = *playerDataManager->playerData;
  // A profile already read or written in this run is the newest one (see AttributeManager).
  if (!profile.synced) profile.LoadData();
  // Comes after the load, because the pick reads ownership from the profile to set the lock and
  // buy button.
  OnSkillClick(0);
}

void SkillsManager::OnDisable() {
  // The manager is empty until Start has run, so an earlier deactivation writes nothing over the
  // saved profile.
  if (playerDataManager && playerDataManager->playerData) playerDataManager->playerData->SaveData();
}

void SkillsManager::OnSkillClick(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= skills.size()) return;
  selectedIndex = index;
  const Skill& skill = skills[static_cast<std::size_t>(index)];
  Show(txtSkillHeader, skill.name);
  Show(txtSkillDetail, skill.skillDetail);
  Show(txtDamagePercent, "+" + std::to_string(skill.damagePercent) + "% damage");
  Show(txtCoolDownTime, SecondsText(skill.coolDownTime) + " s cool-down");
  Show(txtSkillPrice, std::to_string(skill.priceDiamond));
  if (imgSkill) imgSkill->picture = skill.spriteSkill;
  BuyButtonHandler(!Owned(index));
}

void SkillsManager::OnSkillBuyClick() {
  // Owned is checked again here, so a second press after a purchase does not charge twice.
  if (static_cast<std::size_t>(selectedIndex) >= skills.size() || Owned(selectedIndex) ||
      !DiamondMngr)
    return;
  const std::int32_t price = skills[static_cast<std::size_t>(selectedIndex)].priceDiamond;
  // A price below 0 would pay the player for the skill.
  if (price < 0) return;
  // With a price of 50, a balance of 49 stops here and a balance of 50 goes on to 0.
  if (DiamondMngr->Diamond() < price) {
    engine().messages().Post("Not enough diamonds");
    if (TopPanelController* topPanel = TopPanelController::Live()) topPanel->OnStoreClick();
    return;
  }
  // The diamonds spent and the skill bought reach the disk together, or neither does.
  SaveBatch batch(engine());
  auto& owned = playerDataManager->playerData->player.skills;
  // A profile saved before this skill existed gets its entry now, so the purchase is kept.
  while (owned.size() <= static_cast<std::size_t>(selectedIndex)) {
    // The next missing entry has index owned.size(): with 2 entries and skill 4 picked, entries 2,
    // 3 and 4 are added, all locked. The picked index is already known to be inside skills, so
    // this read stays in range.
    const Skill& missing = skills[owned.size()];
    // The full name selects the profile's Skill type; plain Skill in this class means the tab's
    // own struct.
    owned.push_back(::mf::Skill{missing.damagePercent, missing.coolDownTime, false});
  }
  DiamondMngr->SetDiamond(DiamondMngr->Diamond() - price);
  owned[static_cast<std::size_t>(selectedIndex)].unlock = true;
  playerDataManager->playerData->SaveData();
  BuyButtonHandler(false);
  engine().messages().Post("Skill bought: " + skills[static_cast<std::size_t>(selectedIndex)].name);
}

void SkillsManager::BuyButtonHandler(bool val) {
  if (static_cast<std::size_t>(selectedIndex) < skills.size()) {
    if (GameObject* lock = skills[static_cast<std::size_t>(selectedIndex)].imgLock.get())
      lock->SetActive(val);
  }
  if (btnBuySkill) btnBuySkill->gameObject().SetActive(val);
}

bool SkillsManager::Owned(int index) const {
  if (!playerDataManager || !playerDataManager->playerData) return false;
  const auto& owned = playerDataManager->playerData->player.skills;
  // An index past the end of a shorter, older profile counts as not owned, so that skill can still
  // be bought.
  return index >= 0 && static_cast<std::size_t>(index) < owned.size() &&
         owned[static_cast<std::size_t>(index)].unlock;
}

}  // namespace mf

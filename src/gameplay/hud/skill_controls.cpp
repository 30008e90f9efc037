/*
 * Runs a small state machine for each skill slot: Ready becomes Primed in UseSkill(), Primed
 * becomes Cooling in OnHit(), and Cooling returns to Ready in Update(). A skill that is not owned
 * stays Hidden and takes no part. runs_ holds the states under the same indices as slots and is
 * sized in Start(), so until then UseSkill() refuses all indices. Whatever changes a state or its
 * remaining time calls Show() afterwards to bring the control in line.
 */
#include "gameplay/hud/skill_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/packages/animal_controller.h"

namespace mf {

// Looked up afresh on each call, so a replaced animal is picked up; null without a visit, an
// animal or its controller.
AnimalController* SkillControls::Player() const {
  if (GamePlay* game = GamePlay::Current()) {
    if (GameObject* animal = game->player.get()) return animal->GetComponent<AnimalController>();
  }
  return nullptr;
}

void SkillControls::Start() {
  const PlayerDataManager* manager = PlayerDataManager::Instance();
  const PlayerData* profile = manager ? manager->playerData : nullptr;
  runs_.assign(slots.size(), Run{});
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Run& run = runs_[i];
    if (profile && i < profile->player.skills.size() && profile->player.skills[i].unlock) {
      const Skill& skill = profile->player.skills[i];
      run.state = State::Ready;
      run.damagePercent = static_cast<float>(skill.damagePercent);
      // An infinite or NaN time would never count down to zero and would leave the skill cooling
      // for good, so it becomes 0, as does a negative one. With 0 the skill is ready again at the
      // next Update().
      run.coolDownTime = std::isfinite(skill.coolDownTime) ? std::max(0.0f, skill.coolDownTime) : 0.0f;
    }
    if (GameObject* control = slots[i].button ? &slots[i].button->gameObject() : nullptr) {
      control->SetActive(run.state != State::Hidden);
    }
    Show(i);
  }
  if (AnimalController* player = Player()) {
    hitListener_ = {player, &AnimalController::onHit,
                    player->onHit.Add([self = Ref<SkillControls>(this)](float) {
                      if (SkillControls* s = self.get()) s->OnHit();
                    })};
  }
}

bool SkillControls::UseSkill(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= runs_.size()) return false;
  Run& run = runs_[static_cast<std::size_t>(index)];
  AnimalController* player = Player();
  // Requiring Ready keeps one skill from adding its bonus twice before a hit. Different skills can
  // wait together, as each has its own state.
  if (run.state != State::Ready || !player || !player->isActiveAndEnabled()) return false;
  player->AddNextHitBonus(run.damagePercent);
  run.state = State::Primed;
  Show(static_cast<std::size_t>(index));
  return true;
}

void SkillControls::OnHit() {
  // One hit releases all waiting skills: if two are Primed, both start cooling now, each with its
  // own time.
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    if (runs_[i].state != State::Primed) continue;
    runs_[i].state = State::Cooling;
    runs_[i].left = runs_[i].coolDownTime;
    Show(i);
  }
}

void SkillControls::Update() {
  const Input& input = engine().input();
  // Bounded by both lists, since slots is public and may no longer match the size runs_ got in
  // Start().
  for (std::size_t i = 0; i < slots.size() && i < runs_.size(); ++i) {
    const Button* button = slots[i].button.get();
    if (!slots[i].key.empty() && input.GetKeyDown(slots[i].key) && button && button->CanClick()) {
      UseSkill(static_cast<int>(i));
    }
  }
  const float dt = engine().time().deltaTime();
  // Keys were read first, so a skill that becomes ready in this loop takes its key from the next
  // frame on.
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    Run& run = runs_[i];
    if (run.state != State::Cooling) continue;
    run.left -= dt;
    if (run.left <= 0) {
      // A frame can overshoot: 0.02 s left minus a 0.05 s frame is -0.03, set to 0 so
      // coolDownLeft() is not negative.
      run.left = 0;
      run.state = State::Ready;
    }
    Show(i);
  }
}

void SkillControls::Show(std::size_t index) {
  const Slot& slot = slots[index];
  const Run& run = runs_[index];
  std::string state;
  if (run.state == State::Primed) {
    state = " +" + std::to_string(static_cast<int>(std::lround(run.damagePercent))) + "%";
  } else if (run.state == State::Cooling) {
    // Rounded up, so 6.2 s left reads "7s" and "0s" does not appear while time remains.
    state = " " + std::to_string(static_cast<int>(std::ceil(run.left))) + "s";
  }
  const auto keyed = [&](const std::string& name) { return slot.key.empty() ? name : slot.key + " " + name; };
  if (Text* label = slot.label.get()) {
    label->SetText(keyed(slot.name) + state);
    label->shortText = keyed(slot.shortName.empty() ? slot.name : slot.shortName);
  }
  if (Button* button = slot.button.get()) button->interactable = run.state == State::Ready;
  if (Image* image = slot.image.get()) {
    // With a time of 8 s and 2 s left the fill is 1 - 2/8 = 0.75. The test for a positive time
    // avoids dividing by zero.
    image->fillAmount = run.state == State::Cooling && run.coolDownTime > 0
                            ? std::clamp(1 - run.left / run.coolDownTime, 0.0f, 1.0f)
                            : 1.0f;
  }
}

SkillControls::State SkillControls::state(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= runs_.size()) return State::Hidden;
  return runs_[static_cast<std::size_t>(index)].state;
}

float SkillControls::coolDownLeft(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= runs_.size()) return 0;
  return runs_[static_cast<std::size_t>(index)].left;
}

}  // namespace mf

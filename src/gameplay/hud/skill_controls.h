#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace mf {

class AnimalController;
class Button;
class Image;
class Text;

// The skills the player owns, as controls of the gameplay HUD. Slot i stands for the
// profile's skill i (the skills tab's order) and shows only while the profile owns it; its
// damagePercent and coolDownTime are the profile's. Using a skill (its control, or its key)
// adds its damagePercent to the player's next hit; once that hit lands the skill cools
// down for coolDownTime seconds of game time, its control unusable and its image filling
// up, and then it is ready again. A skill not owned, already waiting for its hit or
// cooling down does nothing; a key works only while its control can be pressed (not under
// a window). The profile itself is only read.
class SkillControls : public Component {
 public:
  // What a skill's control is doing.
  enum class State {
    Hidden,   // the skill is not owned
    Ready,    // usable
    Primed,   // used: its bonus waits for the next hit
    Cooling,  // the hit has landed; usable again after the cool-down
  };

  // One skill's control, set in the layout.
  struct Slot {
    Ref<Button> button;  // "UseSkill<i>": calls UseSkill(i)
    Ref<Image> image;    // on the button: fills over the cool-down
    Ref<Text> label;     // on the button: key, name and state ("1 Pounce", "1 Pounce +10%", "1 Pounce 7s")
    std::string name;    // the skill's name
    std::string key;     // the key that uses it ("1")
    // The name in a control too narrow for the whole caption (a small phone): the label's
    // shortText is the key and this alone ("4 Bite"), as the control's fill and its dimmed
    // look already tell the state. Empty: the name.
    std::string shortName;
  };
  std::vector<Slot> slots;

  // Uses skill `index` (its control's operation). True when it was ready and is now
  // waiting for the next hit.
  bool UseSkill(int index);

  State state(int index) const;
  // Seconds of cool-down left (0 unless cooling).
  float coolDownLeft(int index) const;

  // Reads which skills the profile owns and shows their controls; follows the player's
  // hits.
  void Start() override;
  // The keys of the controls, and the cool-downs (scaled time).
  void Update() override;

 private:
  struct Run {
    State state = State::Hidden;
    float damagePercent = 0;
    float coolDownTime = 0;
    float left = 0;  // cool-down seconds left
  };

  AnimalController* Player() const;
  void OnHit();
  void Show(std::size_t index);

  std::vector<Run> runs_;
  ScopedConnection<AnimalController, float> hitListener_;
};

}  // namespace mf

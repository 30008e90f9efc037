#include "gameplay/hud/attack_control.h"

#include <algorithm>

#include "gameplay/mission_controller/game_play.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/packages/animal_controller.h"

namespace mf {

AnimalController* AttackControl::Player() const {
  if (GamePlay* game = GamePlay::Current()) {
    if (GameObject* animal = game->player.get()) return animal->GetComponent<AnimalController>();
  }
  return nullptr;
}

void AttackControl::Follow(AnimalController& player) {
  followed_ = &player;
  swingListener_ = Listen(&player, &AnimalController::onSwing, [self = Ref<AttackControl>(this)] {
    AttackControl* control = self.get();
    AnimalController* swinging = control ? control->followed_.get() : nullptr;
    if (!swinging) return;
    // At once, not at the next Update: a tap later in this frame must find it cooling.
    control->swungAt_ = control->engine().time().time();
    control->Show(*swinging);
  });
}

void AttackControl::Update() {
  AnimalController* player = Player();
  if (!player) return;
  if (followed_.get() != player) Follow(*player);
  Show(*player);
}

void AttackControl::Show(const AnimalController& player) {
  // The controller's own rule decides; the fill only shows how far the wait has got.
  const bool ready = player.ready();
  if (Button* b = button.get()) b->interactable = ready;
  if (Image* i = image.get()) {
    const double waited = engine().time().time() - swungAt_;
    const float share = player.attackInterval > 0 ? static_cast<float>(waited / player.attackInterval) : 1.0f;
    i->fillAmount = ready ? 1.0f : std::clamp(share, 0.0f, 0.99f);
  }
}

}  // namespace mf

#include "menus/settings_sound/sound_manager.h"

#include "data/global_value.h"
#include "platform/engine/audio_source.h"

namespace mf {

void SoundManager::Awake() {
  if (!Instence) Instence = this;
}

void SoundManager::Start() {
  if (Music) Music->volume = GlobalValue::BgVolume();
  if (audiosource) audiosource->volume = GlobalValue::SoundVolume();
}

void SoundManager::Audioclick(Audio voice) {
  const auto slot = static_cast<std::size_t>(voice);
  if (!audiosource || slot >= ButtonSounds.size()) return;
  audiosource->clip = ButtonSounds[slot].audio;
  audiosource->Play();
  audiosource->volume = GlobalValue::SoundVolume();
}

void SoundManager::Background(int voice) {
  if (!Music || voice < 0 || static_cast<std::size_t>(voice) >= BackGroundSounds.size()) return;
  Music->clip = BackGroundSounds[static_cast<std::size_t>(voice)].audio;
  Music->Play();
  Music->volume = GlobalValue::BgVolume();
}

void SoundManager::Click(Audio voice) {
  if (SoundManager* player = Instence.get()) player->Audioclick(voice);
}

}  // namespace mf

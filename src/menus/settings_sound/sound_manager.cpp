/*
 * Plays clips through two separate sources, one for buttons and one for music, so a click does not
 * cut off the track. The volumes are read from the stored settings again at each play, and Click
 * gives callers a way in that needs no player to exist.
 */
#include "menus/settings_sound/sound_manager.h"

#include <string>

#include "data/global_value.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"

namespace mf {

void SoundManager::Awake() {
  if (!Instence) Instence = this;
}

void SoundManager::Start() {
  if (AudioSource* music = Music.get()) music->SetVolume(GlobalValue::BgVolume());
  if (AudioSource* source = audiosource.get()) source->SetVolume(GlobalValue::SoundVolume());
  if (startTrack >= 0) Background(startTrack);
}

void SoundManager::Audioclick(Audio voice) {
  // A negative voice turns into a huge unsigned number here, so the one upper bound check below
  // rejects it too.
  const auto slot = static_cast<std::size_t>(voice);
  AudioSource* source = audiosource.get();
  if (slot >= ButtonSounds.size() || !source) {
    engine().log().Error("SoundManager: no button sound " + std::to_string(static_cast<int>(voice)));
    return;
  }
  source->clip = ButtonSounds[slot].audio;
  // The stored volume before the start, so the sound is heard (and recorded) at it.
  source->SetVolume(GlobalValue::SoundVolume());
  source->Play();
}

void SoundManager::Background(int voice) {
  AudioSource* music = Music.get();
  // The sign is tested before the cast, so -1 is logged as -1 and never used as an index.
  if (voice < 0 || static_cast<std::size_t>(voice) >= BackGroundSounds.size() || !music) {
    engine().log().Error("SoundManager: no background track " + std::to_string(voice));
    return;
  }
  music->clip = BackGroundSounds[static_cast<std::size_t>(voice)].audio;
  music->SetVolume(GlobalValue::BgVolume());
  music->Play();
}

void SoundManager::Click(Audio voice) {
  if (SoundManager* player = Instence.get()) player->Audioclick(voice);
}

}  // namespace mf

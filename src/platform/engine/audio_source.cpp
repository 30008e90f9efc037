#include "platform/engine/audio_source.h"

#include "platform/engine/engine.h"

namespace mf {

void AudioSource::Play() {
  if (clip.empty()) return;
  playing_ = true;
  plays_.push_back({clip, mute ? 0 : volume, false});
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (oneShotClip.empty()) {
    engine().log().Error("PlayOneShot on \"" + name() + "\" was given no clip");
    return;
  }
  plays_.push_back({oneShotClip, mute ? 0 : volume * volumeScale, true});
}

}  // namespace mf

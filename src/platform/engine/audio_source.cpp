/*
 * Records the plays a source starts, with the clip, the volume at that moment and whether it was a
 * one-shot.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/serialization/shortest_float.h"

namespace mf {

void AudioSource::SetVolume(float volume) {
  // Tested first because clamp would let nan through: its comparisons with nan are false.
  if (std::isnan(volume)) {
    engine().log().Error("the volume of \"" + name() + "\" cannot be set to nan; it stays " +
                         serialization::ShortestText(volume_));
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Checked by flag rather than by isActiveAndEnabled(): a source may start its sound in
// Awake, before its OnEnable has run.
bool AudioSource::Audible() const { return enabled() && gameObject().activeInHierarchy(); }

void AudioSource::Play() {
  if (clip.empty() || !Audible()) return;
  playing_ = true;
  // A muted source still records the play, at volume 0.
  plays_.push_back({clip, mute ? 0 : volume_, false});
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (oneShotClip.empty()) {
    engine().log().Error("PlayOneShot on \"" + name() + "\" was given no clip");
    return;
  }
  if (std::isnan(volumeScale)) {
    engine().log().Error("PlayOneShot on \"" + name() + "\" was given the volume nan");
    return;
  }
  if (!Audible()) return;
  // The product is clamped, not the scale: volume 0.5 with scale 1.5 gives 0.75, and with scale 3
  // gives 1.
  plays_.push_back({oneShotClip, mute ? 0 : std::clamp(volume_ * volumeScale, 0.0f, 1.0f), true});
}

}  // namespace mf

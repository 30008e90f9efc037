#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace mf {

// One sound as it was started: the clip and the volume it was heard at.
struct AudioPlay {
  std::string clip;
  float volume = 1;  // 0 when the source was muted
  bool oneShot = false;
  friend bool operator==(const AudioPlay&, const AudioPlay&) = default;
};

// A sound source. There is no mixer in this build: the state and a record of every sound
// started are kept, so the settings, the tests and the console can check what would be
// heard (the menu's click sounds, the gameplay sounds).
class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  // A muted source still plays (and records) its sounds, at volume 0.
  bool mute = false;

  // The source's volume, 0..1. A value outside is clamped; one that is not a number is
  // refused with an error logged, and the old volume stays.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Whether the source's own clip is playing (started by Play and neither stopped nor
  // silenced since by the source being disabled or its object deactivated). One-shots do not
  // count: they overlap and end on their own.
  bool isPlaying() const { return playing_; }
  // Starts `clip` from the beginning and records it. Nothing happens without a clip, nor
  // while the source is disabled or its object inactive: nothing is heard then.
  void Play();
  void Stop() { playing_ = false; }
  // Plays `oneShotClip` once over whatever is playing, at volume x `volumeScale` (clamped to
  // 0..1), and records it. An empty clip or a scale that is not a number is refused with an
  // error logged; like Play, nothing is heard from a disabled source or an inactive object.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);

  void OnDisable() override { playing_ = false; }

  // Every sound started on this source, oldest first.
  const std::vector<AudioPlay>& plays() const { return plays_; }

 private:
  bool Audible() const;

  float volume_ = 1;
  bool playing_ = false;
  std::vector<AudioPlay> plays_;
};

}  // namespace mf

#pragma once

#include <string>

#include "platform/engine/component.h"

namespace mf {

// A sound source. There is no mixer in this build: the state is kept so the settings, the
// tests and the terminal can show what would be heard.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  bool loop = false;
  int playCount = 0;

  bool isPlaying() const { return playing_; }
  void Play() {
    playing_ = true;
    ++playCount;
  }
  void Stop() { playing_ = false; }

 private:
  bool playing_ = false;
};

}  // namespace mf

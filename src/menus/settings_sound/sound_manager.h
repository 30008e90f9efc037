#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace mf {

class AudioSource;

// The button sounds, by their slot in SoundManager::ButtonSounds.
enum class Audio : int {
  play = 0,   // browse arrows, the main menu's Play
  other = 1,  // most buttons
  store = 2,  // the store's tab buttons
};

// One sound slot: its kind and its clip.
struct Sounds {
  int SoundsType = 0;
  std::string audio;
};

// The menu's sound player: button sounds and background music at the stored volumes. Every
// menu screen plays its click sounds through the one in Instence.
class SoundManager : public Component {
 public:
  Ref<AudioSource> audiosource;  // button sounds
  std::vector<Sounds> ButtonSounds;
  std::vector<Sounds> BackGroundSounds;
  Ref<AudioSource> Music;  // background music
  // The background track started on the first frame; -1 starts none.
  int startTrack = -1;

  // The sound player in use: the first live one.
  static inline Ref<SoundManager> Instence;

  // Becomes Instence unless a live player already is.
  void Awake() override;
  // Applies the stored volumes to both sources, then starts startTrack if there is one.
  void Start() override;

  // Plays button sound `voice` at the stored button volume, cutting off the one playing.
  // A slot past the list is logged as an error and plays nothing.
  void Audioclick(Audio voice);
  // Plays background track `voice` at the stored music volume (a slot past the list is
  // logged as an error and plays nothing).
  void Background(int voice);

  // Audioclick on Instence, when there is a sound player.
  static void Click(Audio voice);
};

}  // namespace mf

#pragma once

#include <vector>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;
class ScreenManager;
class Slider;

// The settings window: music and button volumes, three graphics quality levels stepped by
// Next / Previous, and the separate low / medium / high choice stored under "Low". Every
// change is applied and stored at once. It destroys itself when deactivated.
class SettingsManager : public Singleton<SettingsManager> {
 public:
  static constexpr const char* kTypeName = "SettingsManager";
  static constexpr int kQualityLevels = 3;

  Ref<ScreenManager> screenMngr;
  Ref<Slider> MusicSlider, ClikSoundSlider;   // wired to ChangeBGVolume / ChangeVolume
  std::vector<Ref<GameObject>> selectedQuality;  // mark of the quality level in force, 0..2
  std::vector<Ref<GameObject>> image;            // marks of the low / medium / high buttons
  int qualtiy = 0;                               // where Next / Previous step from

  // Registers and wires the sliders' value changes.
  void Awake() override;
  // Marks the stored "Low" choice, sets the screen to Settings, opens the sliders at the
  // stored volumes and applies them again, marks and applies the stored quality level.
  // A stored "Low" or quality level outside 0..2 is read as the nearest valid level.
  void Start() override;
  // Deactivation disposes of the window.
  void OnDisable() override;

  // Logs " is BGvolium <v>", sets the music source's volume and stores "BgVolume".
  void ChangeBGVolume(float bgvolm);
  // Logs " is sound <v>", sets the button source's volume and stores "BtnVolume".
  void ChangeVolume(float bgvolm);
  // The `other` sound, then the next level (2 wraps to 0).
  void Next();
  // The `other` sound, logs " is click <level>", then the previous level (0 wraps to 2).
  void Previous();
  // Applies and stores quality level `value` and marks it.
  void ChangeQuality(int value);
  // Store "Low" = 0 / 1 / 2 and mark that button; the quality level in force stays.
  void Low();
  void mediam();
  void high();
  // Hides the medium rectangle, opens the main menu and disposes of the window.
  void BackBtn();
  // Destroys the window.
  void Dispose();

  // The nearest valid quality level (0..2) to a stored value.
  static int ValidLevel(int stored);

 private:
  void MarkChoice(int level);
};

}  // namespace mf

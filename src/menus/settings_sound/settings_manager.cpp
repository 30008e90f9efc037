/*
 * Keeps the settings in step between the stored preferences, the marks and sliders on screen and,
 * for volumes and quality, the running engine. Awake hooks the sliders to the two volume methods,
 * and Start pushes the stored volumes through those same methods. After that a slider move, or a
 * Next or Previous step, applies and stores its value in one call. The low, medium and high
 * buttons only store a number and move a mark.
 */
#include "menus/settings_sound/settings_manager.h"

#include <algorithm>
#include <string>

#include "ads/ad_manager.h"
#include "data/global_value.h"
#include "menus/main_menu/screen_manager.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/settings_sound/sound_manager.h"
#include "menus/settings_sound/volume_text.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/slider.h"

namespace mf {
namespace {

// An empty entry is skipped but still takes up its index; an index matching no entry hides every
// mark.
void ShowOnly(const std::vector<Ref<GameObject>>& marks, int index) {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (GameObject* mark = marks[i].get()) mark->SetActive(static_cast<int>(i) == index);
  }
}

}  // namespace

int SettingsManager::ValidLevel(int stored) { return std::clamp(stored, 0, kQualityLevels - 1); }

void SettingsManager::Awake() {
  Singleton::Awake();
  if (Slider* music = MusicSlider.get()) music->onValueChanged.Add([this](float v) { ChangeBGVolume(v); });
  if (Slider* click = ClikSoundSlider.get()) click->onValueChanged.Add([this](float v) { ChangeVolume(v); });
}

void SettingsManager::Start() {
  MarkChoice(ValidLevel(engine().prefs().GetInt(GlobalValue::LowString)));
  screenMngr = ScreenManager::Instance();
  // The top panel's back button reads this value to decide that it must close this window.
  screenMngr->screens = Screens::Settings;

  const float music = GlobalValue::BgVolume();
  const float click = GlobalValue::SoundVolume();
  // Set silently, so each volume is applied once, by the direct calls below, even when a slider is
  // absent.
  if (Slider* slider = MusicSlider.get()) slider->SetValueWithoutNotify(music);
  if (Slider* slider = ClikSoundSlider.get()) slider->SetValueWithoutNotify(click);
  ChangeBGVolume(music);
  ChangeVolume(click);

  // The clamped level is applied but not written back; the stored number stays until Next or
  // Previous replaces it.
  const int level = ValidLevel(GlobalValue::SelectQuality());
  ShowOnly(selectedQuality, level);
  engine().application().SetQualityLevel(level);
  qualtiy = level;
}

void SettingsManager::OnDisable() { Dispose(); }

void SettingsManager::ChangeBGVolume(float bgvolm) {
  engine().log().Info(" is BGvolium " + VolumeText(bgvolm));
  // Without a sound player the volume is still stored, and a player started later picks it up.
  if (SoundManager* player = SoundManager::Instence.get()) {
    if (AudioSource* music = player->Music.get()) music->SetVolume(bgvolm);
  }
  GlobalValue::SetBgVolume(bgvolm);
}

void SettingsManager::ChangeVolume(float bgvolm) {
  engine().log().Info(" is sound " + VolumeText(bgvolm));
  if (SoundManager* player = SoundManager::Instence.get()) {
    if (AudioSource* source = player->audiosource.get()) source->SetVolume(bgvolm);
  }
  GlobalValue::SetSoundVolume(bgvolm);
}

void SettingsManager::Next() {
  SoundManager::Click(Audio::other);
  // From 1 the step gives 2; from 2 it would give 3, past the last level, so it gives 0.
  qualtiy = qualtiy + 1 > kQualityLevels - 1 ? 0 : qualtiy + 1;
  ChangeQuality(qualtiy);
}

void SettingsManager::Previous() {
  SoundManager::Click(Audio::other);
  engine().log().Info(" is click " + std::to_string(qualtiy));
  qualtiy = qualtiy - 1 < 0 ? kQualityLevels - 1 : qualtiy - 1;
  ChangeQuality(qualtiy);
}

// Leaves qualtiy alone: Next and Previous move it first and pass the result, already in range.
void SettingsManager::ChangeQuality(int value) {
  engine().application().SetQualityLevel(value);
  GlobalValue::SetSelectQuality(value);
  ShowOnly(selectedQuality, value);
}

void SettingsManager::Low() {
  engine().prefs().SetInt(GlobalValue::LowString, 0);
  MarkChoice(0);
}

void SettingsManager::mediam() {
  engine().prefs().SetInt(GlobalValue::LowString, 1);
  MarkChoice(1);
}

void SettingsManager::high() {
  engine().prefs().SetInt(GlobalValue::LowString, 2);
  MarkChoice(2);
}

void SettingsManager::MarkChoice(int level) { ShowOnly(image, level); }

void SettingsManager::BackBtn() {
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) ads->HideRectangle();
  UIManager::Instance()->InitMenu();
  Dispose();
}

void SettingsManager::Dispose() { engine().Destroy(&gameObject()); }

}  // namespace mf

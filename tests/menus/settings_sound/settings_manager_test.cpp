/*
 * Exercises the settings window through its buttons and sliders and checks three places for each
 * choice: the stored value, the live engine or sound player, and the mark shown. Stored values are
 * written first and NextRun() follows, because the game applies them at its start; Open() then
 * shows what was read. The picture quality and the detail choice are separate settings, each with
 * three levels from 0 to 2.
 */
#include "menus/settings_sound/settings_manager.h"

#include <gtest/gtest.h>

#include "data/global_value.h"
#include "menus/main_menu/ui_manager.h"
#include "menus/menu_fixture.h"
#include "platform/engine/slider.h"

namespace mf {
namespace {

class SettingsManagerTest : public testing::MenuTest {
 protected:
  void Open() {
    // Two frames pass before a test reads the window: one inside Click and one from the Step.
    Click("btnSettings");
    Step();
  }
  int Quality() { return engine().application().qualityLevel(); }
  // The index of the one shown mark, -1 when none or several are shown.
  int Marked(const char* prefix) {
    // Starts at "none"; a second shown mark ends the search with -1 as well, so a stale mark left
    // beside the new one fails the comparison.
    int marked = -1;
    for (int i = 0; i < 3; ++i) {
      if (!Shown(prefix + std::to_string(i))) continue;
      if (marked >= 0) return -1;
      marked = i;
    }
    return marked;
  }
  // Neither the object nor its slider is checked for null, so the window must be open.
  float SliderValue(const char* name) { return engine().Find(name)->GetComponent<Slider>()->value(); }
  AudioSource& music() { return *SoundManager::Instence->Music; }
};

TEST_F(SettingsManagerTest, NextAndPreviousWrapFromTheStoredLevel) {
  struct Case {
    int stored;
    const char* press;
    int after;
  };
  // The three levels form a ring: Next from 2 gives 0, Previous from 0 gives 2, and the other rows
  // are plain steps of one.
  const Case cases[] = {
      {2, "Next", 0}, {2, "Previous", 1}, {0, "Previous", 2}, {0, "Next", 1}, {1, "Next", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + c.press);
    GlobalValue::SetSelectQuality(c.stored);
    NextRun();
    Open();
    EXPECT_EQ(Marked("selectedQuality"), c.stored);
    EXPECT_EQ(Quality(), c.stored);
    Click(c.press);
    EXPECT_EQ(Quality(), c.after);
    EXPECT_EQ(GlobalValue::SelectQuality(), c.after);
    EXPECT_EQ(Marked("selectedQuality"), c.after);
    // The log belongs to the engine made by this case's NextRun(), so a line from an earlier case
    // cannot match. Next must not write one.
    EXPECT_EQ(ButtonPlays().back().clip, "Click_Other");
    // Previous logs the level it stepped from.
    EXPECT_EQ(Logged(" is click " + std::to_string(c.stored)), std::string(c.press) == "Previous");
  }
}

TEST_F(SettingsManagerTest, TheDetailChoiceIsStoredAndMarkedWithoutTouchingTheQuality) {
  Open();
  const int quality = Quality();
  EXPECT_EQ(Marked("image"), 0);  // nothing stored reads as low
  // The key "Low" holds the chosen index whichever button is pressed: "Low" stores 0, "mediam" 1
  // and "high" 2.
  Click("mediam");
  EXPECT_EQ(engine().prefs().GetInt("Low"), 1);
  EXPECT_EQ(Marked("image"), 1);
  EXPECT_EQ(Quality(), quality);
  Click("high");
  EXPECT_EQ(engine().prefs().GetInt("Low"), 2);
  Click("Low");
  EXPECT_EQ(engine().prefs().GetInt("Low"), 0);
  // Leaves 1 stored, which differs from the default 0, so the reopened window proves that it read
  // the value.
  Click("mediam");

  Click("BackBtn");
  Open();
  EXPECT_EQ(Marked("image"), 1);
}

TEST_F(SettingsManagerTest, DamagedStoredLevelsReadAsTheNearestValidOne) {
  struct Case {
    int stored, level;
  };
  // Out-of-range values are clamped to 0..2, so 7 reads as 2 and -3 as 0. Next then steps from the
  // clamped level: 2 wraps to 0, and 0 goes to 1.
  for (const Case c : {Case{7, 2}, Case{-3, 0}}) {
    SCOPED_TRACE(c.stored);
    engine().prefs().SetInt("Low", c.stored);
    GlobalValue::SetSelectQuality(c.stored);
    NextRun();
    Open();
    EXPECT_EQ(Marked("image"), c.level);
    EXPECT_EQ(Marked("selectedQuality"), c.level);
    EXPECT_EQ(Quality(), c.level);
    Click("Next");
    EXPECT_EQ(GlobalValue::SelectQuality(), c.level == 2 ? 0 : 1);
  }
}

TEST_F(SettingsManagerTest, SlidersOpenAtTheStoredVolumesAndStoreWhatTheyAreMovedTo) {
  // Two different values would reveal sliders wired to each other's setting. Both are exact in
  // binary, so comparing floats for equality is sound.
  GlobalValue::SetBgVolume(0.25f);
  GlobalValue::SetSoundVolume(0.75f);
  NextRun();
  Open();
  EXPECT_EQ(SliderValue("MusicSlider"), 0.25f);
  EXPECT_EQ(SliderValue("ClikSoundSlider"), 0.75f);
  EXPECT_EQ(shownScreen(), Screens::Settings);

  // No frame is run after moving the slider: storing, applying and logging must happen within the
  // change itself.
  ASSERT_TRUE(ui().SetSlider("MusicSlider", 0).ok());
  EXPECT_EQ(GlobalValue::BgVolume(), 0.0f);
  EXPECT_EQ(music().volume(), 0.0f);
  EXPECT_TRUE(Logged(" is BGvolium 0"));

  ASSERT_TRUE(ui().SetSlider("ClikSoundSlider", 0.5f).ok());
  EXPECT_EQ(GlobalValue::SoundVolume(), 0.5f);
  EXPECT_TRUE(Logged(" is sound 0.5"));
  Click("Next");
  EXPECT_EQ(ButtonPlays().back().volume, 0.5f);

  // Nothing is saved on closing: the next start reads what the sliders stored.
  NextRun();
  EXPECT_EQ(music().volume(), 0.0f);
  EXPECT_EQ(SoundManager::Instence->audiosource->volume(), 0.5f);
}

TEST_F(SettingsManagerTest, BackAlwaysLeadsToTheMainMenu) {
  Click("Play");  // to the animal selection screen, then its settings
  Click("btnSettings");
  Step();
  EXPECT_EQ(Count("winSettings"), 1u);
  // The settings opened from the selection screen replace its top panel too; Back goes to the main
  // menu, not to the screen they were opened from.
  EXPECT_EQ(Count("winTopPanel"), 0u);
  Click("BackBtn");
  Step();
  EXPECT_EQ(Count("winSettings"), 0u);
  EXPECT_EQ(Count("menuObj"), 1u);
  EXPECT_TRUE(Shown("loc/Model_Lion"));
  EXPECT_EQ(shownScreen(), Screens::Menu);
}

TEST_F(SettingsManagerTest, TheWindowGoesWhenDeactivated) {
  Open();
  engine().Find("winSettings")->SetActive(false);
  Step();
  EXPECT_EQ(ui().FindAll("winSettings", true).size(), 0u);
}

}  // namespace
}  // namespace mf

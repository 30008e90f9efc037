/*
 * Drives one audio source through playing, stopping, muting, disabling and deactivating, and
 * compares its list of recorded plays, its playing flag and the engine's log with what was asked.
 * The source sits on an object named SoundManager, a name the log messages and the tree query
 * repeat. A play record holds the clip, the volume heard and a flag that is true for one-shots.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

class AudioSourceTest : public testing::EngineTest {
 protected:
  // Runs after the EngineTest base is built, so engine() can be used here.
  AudioSource& source = engine().CreateGameObject("SoundManager").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, RecordsEverySoundWithTheVolumeItWasHeardAt) {
  source.clip = "menu_theme";
  source.SetVolume(0.5f);
  source.loop = true;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.PlayOneShot("click", 0.5f);
  source.mute = true;
  source.PlayOneShot("click");
  source.mute = false;
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.SetVolume(1);
  source.Play();

  // A one-shot is heard at the source's volume times its own: 0.5 * 0.5 = 0.25. The muted click is
  // still recorded, at 0.
  const std::vector<AudioPlay> expected{
      {"menu_theme", 0.5f, false}, {"click", 0.25f, true}, {"click", 0, true}, {"menu_theme", 1, false}};
  EXPECT_EQ(source.plays(), expected);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheTreeShowsTheSourcesState) {
  source.clip = "click";
  source.SetVolume(0.5f);
  source.mute = true;
  source.Play();
  const auto tree = Automation(engine()).Tree("SoundManager");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree.value(), (std::vector<std::string>{
                              "SoundManager: AudioSource(clip=\"click\", volume=0.5, playing=true, mute=true)"}));
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClip) {
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot("");
  EXPECT_TRUE(source.plays().empty());
  EXPECT_TRUE(engine().log().Contains("PlayOneShot on \"SoundManager\" was given no clip"));
}

TEST_F(AudioSourceTest, ASilencedSourceRecordsNothingAndVolumesStayWithinRange) {
  source.clip = "menu_theme";
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot("click");
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  source.Play();
  source.gameObject().SetActive(false);  // deactivating silences what played
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.PlayOneShot("click");
  // Of three Play calls and two one-shots, only the Play made while enabled and active left a
  // record.
  EXPECT_EQ(source.plays(), (std::vector<AudioPlay>{{"menu_theme", 1, false}}));

  source.gameObject().SetActive(true);
  source.SetVolume(7);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(-2);
  EXPECT_EQ(source.volume(), 0.0f);
  source.SetVolume(0.5f);
  source.SetVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(source.volume(), 0.5f);
  EXPECT_TRUE(engine().log().Contains("the volume of \"SoundManager\" cannot be set to nan; it stays 0.5"));
  source.PlayOneShot("click", 4);
  source.PlayOneShot("click", std::numeric_limits<float>::quiet_NaN());
  // The product is what gets capped: 0.5 * 4 = 2 becomes 1, where capping the 4 first would give
  // 0.5. The NaN one-shot after it added no record.
  EXPECT_EQ(source.plays().back(), (AudioPlay{"click", 1, true}));
  EXPECT_EQ(source.plays().size(), 2u);
  EXPECT_EQ(engine().log().ErrorCount(), 2u);
}

}  // namespace
}  // namespace mf

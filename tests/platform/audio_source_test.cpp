#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

class AudioSourceTest : public testing::EngineTest {
 protected:
  AudioSource& source = engine().CreateGameObject("SoundManager").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, RecordsEverySoundWithTheVolumeItWasHeardAt) {
  source.clip = "menu_theme";
  source.volume = 0.5f;
  source.loop = true;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.PlayOneShot("click", 0.5f);
  source.mute = true;
  source.PlayOneShot("click");
  source.mute = false;
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  source.volume = 1;
  source.Play();

  const std::vector<AudioPlay> expected{
      {"menu_theme", 0.5f, false}, {"click", 0.25f, true}, {"click", 0, true}, {"menu_theme", 1, false}};
  EXPECT_EQ(source.plays(), expected);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheTreeShowsTheSourcesState) {
  source.clip = "click";
  source.volume = 0.5f;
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

}  // namespace
}  // namespace mf

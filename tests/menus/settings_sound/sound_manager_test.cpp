/*
 * Checks the one shared sound player: which clip a slot plays, at what volume, and which player is
 * in use when several are created or the current one is destroyed. The volumes come from the
 * stored settings.
 */
#include "menus/settings_sound/sound_manager.h"

#include <gtest/gtest.h>

#include "data/global_value.h"
#include "menus/menu_fixture.h"

namespace mf {
namespace {

class SoundManagerTest : public testing::MenuTest {};

TEST_F(SoundManagerTest, ClicksPlayTheirSlotAtTheStoredVolumeAndCutEachOther) {
  SoundManager& player = *SoundManager::Instence;
  GlobalValue::SetSoundVolume(0.4f);
  player.Audioclick(Audio::store);
  player.Audioclick(Audio::play);
  const auto& plays = ButtonPlays();
  ASSERT_GE(plays.size(), 2u);
  // A cut sound stays in the list of plays, so both entries are there, while the source's clip is
  // that of the last click.
  EXPECT_EQ(plays[plays.size() - 2], (AudioPlay{"Click_Store", 0.4f, false}));
  EXPECT_EQ(plays.back(), (AudioPlay{"Click_Play", 0.4f, false}));
  EXPECT_EQ(player.audiosource->clip, "Click_Play");
}

TEST_F(SoundManagerTest, TheMenuMusicStartsAtTheStoredVolume) {
  GlobalValue::SetBgVolume(0.3f);
  // The music starts with the scene, so the stored volume needs a new run to be heard from the
  // start.
  NextRun();
  AudioSource& music = *SoundManager::Instence->Music;
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip, "Music_Menu");
  EXPECT_EQ(music.volume(), 0.3f);
  EXPECT_TRUE(music.loop);
}

TEST_F(SoundManagerTest, TheFirstLivePlayerStaysInUse) {
  SoundManager* first = SoundManager::Instence.get();
  engine().CreateGameObject("SecondSounds").AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instence.get(), first);

  engine().Destroy(&first->gameObject());
  Step();
  // Destroying the player in use does not promote the second one, which is still alive; the place
  // stays empty until a new player is created.
  EXPECT_FALSE(SoundManager::Instence);
  SoundManager::Click(Audio::other);  // no player: nothing happens
  auto& third = engine().CreateGameObject("ThirdSounds").AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instence.get(), &third);
}

TEST_F(SoundManagerTest, ASlotPastTheListPlaysNothing) {
  SoundManager& player = *SoundManager::Instence;
  const std::size_t before = ButtonPlays().size();
  // Each of the two calls logs one error instead of reading past its list, which gives the 2
  // counted below.
  player.Audioclick(static_cast<Audio>(7));
  player.Background(3);
  EXPECT_EQ(ButtonPlays().size(), before);
  EXPECT_EQ(engine().log().ErrorCount(), 2u);
}

}  // namespace
}  // namespace mf

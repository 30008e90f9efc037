// A save file the player cannot read (its permissions, another user's file) is not damaged:
// a run of the game leaves it byte for byte as it was, refuses every save that would replace
// it in an error line of its own, and a later run that can read it finds everything as it was.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "data/characters_data.h"
#include "data/coin_manager.h"
#include "data/global_value.h"
#include "data/player_data.h"
#include "menus/menu_fixture.h"
#include "platform/engine/preference_store.h"
#include "support/recording_file_system.h"

namespace mf {
namespace {

using testing::RecordingFileSystem;

class UnreadableSavesTest : public testing::ShippedGameTest {
 protected:
  void StartOn(std::shared_ptr<RecordingFileSystem> fs) {
    UseFileSystem(std::move(fs));
    Restart();
    Start();
  }
  // What each file holds for the player, in the order of `files` below.
  std::vector<std::string> Held() {
    return {std::to_string(GlobalValue::TotalCoins()) + " coins", PlayerData::Render(data().playerData.player),
            data().charactersData.Document()};
  }
};

TEST_F(UnreadableSavesTest, AnUnreadableFileSurvivesARunAndIsReadOnceItCanBe) {
  // A player with a bought animal, an upgrade and coins.
  auto base = std::make_shared<RecordingFileSystem>();
  StartOn(base);
  engine().Find("ScreenManager")->GetComponent<CoinManager>()->SetCoin(4321);
  data().charactersData.characters[1].unlock = true;
  data().charactersData.SaveCharacterData();
  data().playerData.player.currHealthCount = 3;
  data().playerData.SaveData();
  engine().Quit();
  StartOn(base->Copy());
  const std::vector<std::string> before = Held();

  const std::filesystem::path files[] = {
      dataDir() / PreferenceStore::kFileName,
      dataDir() / "saveload.json",
      dataDir() / "SaveSystemData/CharactersData/CharactersData+Characters[].data",
  };
  int runs = 0, refusals = 0, failures = 0;
  for (std::size_t i = 0; i < std::size(files); ++i) {
    const std::filesystem::path& path = files[i];
    SCOPED_TRACE(path.filename().string());
    auto fs = base->Copy();
    const std::string bytes = *fs->Get(path);
    fs->Put(path, bytes, 0);  // no read permission
    // A run that plays on: into the attributes tab, an upgrade, out, quit.
    StartOn(fs);
    ++runs;
    Click("Play");
    Step(2);
    Click("TopButtonsClick1");
    Step();
    Click("PlayerHealthManager/btnPlus");
    Step();
    Click("TopButtonsClick0");
    Step();
    engine().Quit();
    const int refused = engine().saves().failures();
    refusals += refused;
    EXPECT_GE(refused, 1);
    EXPECT_TRUE(engine().log().Contains(path.filename().string() + " cannot be read"));
    // Left where it was, byte for byte, with its permissions; nothing kept aside.
    bool ok = refused >= 1 && fs->Get(path) == bytes && fs->Stat(path).mode == 0u &&
              !fs->Get(path.string() + ".bad.1");
    EXPECT_TRUE(ok);
    fs->Put(path, bytes, 0644);
    StartOn(fs);
    // Read normally again: what it held is what the player has.
    EXPECT_EQ(Held()[i], before[i]);
    EXPECT_EQ(engine().log().ErrorCount(), 0u);
    ok = ok && Held()[i] == before[i] && engine().log().ErrorCount() == 0;
    // The upgrade saves the coins and the profile together: with either of them unreadable
    // it did not land at all (no coins charged for it).
    if (i < 2) {
      EXPECT_EQ(Held(), before);
      ok = ok && Held() == before;
    }
    failures += !ok;
  }
  std::printf("unreadable saves: %d runs over an unreadable file, %d saves refused, failures: %d\n", runs, refusals,
              failures);
}

}  // namespace
}  // namespace mf

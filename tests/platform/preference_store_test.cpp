#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::EngineTest;

class PreferenceStoreTest : public EngineTest {
 protected:
  std::filesystem::path File() const { return dataDir() / PreferenceStore::kFileName; }
  void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // What a fresh run would read from the data directory right now.
  int IntOnDisk(std::string_view key) {
    Log log;
    return PreferenceStore(dataDir(), log).GetInt(key);
  }
};

// Sets a value from inside a frame.
struct Saver : Component {
  void Update() override {
    if (!saved) engine().prefs().SetInt("level", 4);
    saved = true;
  }
  bool saved = false;
};

TEST_F(PreferenceStoreTest, ValuesOutliveTheEngine) {
  PreferenceStore& prefs = engine().prefs();
  prefs.SetInt("coins", 2000);
  prefs.SetFloat("volume", 0.1f);
  prefs.SetString("name", "Hunter \"one\" \xC3\xA9");
  prefs.SetInt("gone", 1);
  prefs.DeleteKey("gone");
  Restart();
  EXPECT_EQ(engine().prefs().GetInt("coins"), 2000);
  EXPECT_EQ(engine().prefs().GetFloat("volume"), 0.1f);  // exactly, through the shortest form
  EXPECT_EQ(engine().prefs().GetString("name"), "Hunter \"one\" \xC3\xA9");
  EXPECT_FALSE(engine().prefs().HasKey("gone"));
  EXPECT_EQ(engine().log().ErrorCount(), 0u);
}

TEST_F(PreferenceStoreTest, MissingKeysAndKindMismatchesReadTheDefault) {
  PreferenceStore& prefs = engine().prefs();
  EXPECT_EQ(prefs.GetInt("never"), 0);
  EXPECT_EQ(prefs.GetFloat("never"), 0.0f);
  EXPECT_EQ(prefs.GetString("never"), "");
  EXPECT_EQ(prefs.GetInt("never", 7), 7);
  prefs.SetInt("count", 5);
  prefs.SetFloat("ratio", 0.5f);
  prefs.SetString("text", "12");
  EXPECT_EQ(prefs.GetFloat("count"), 0.0f);
  EXPECT_EQ(prefs.GetString("count"), "");
  EXPECT_EQ(prefs.GetInt("ratio"), 0);
  EXPECT_EQ(prefs.GetInt("text"), 0);
  EXPECT_EQ(prefs.GetInt("text", 3), 3);
  prefs.SetString("count", "now text");  // a write may change the kind
  EXPECT_EQ(prefs.GetString("count"), "now text");
  EXPECT_EQ(prefs.GetInt("count"), 0);
}

TEST_F(PreferenceStoreTest, AValueSetInAFrameIsOnDiskWhenTheFrameEnds) {
  engine().CreateGameObject("saver").AddComponent<Saver>();
  EXPECT_EQ(IntOnDisk("level"), 0);
  Step();
  EXPECT_EQ(IntOnDisk("level"), 4);
  EXPECT_FALSE(engine().prefs().dirty());
}

TEST_F(PreferenceStoreTest, AWriteInterruptedBeforeTheRenameLeavesTheOldFile) {
  engine().prefs().SetInt("coins", 100);
  Step();
  engine().prefs().SetInt("coins", 250);
  files::testing::FailNextRename();
  Step();
  EXPECT_TRUE(engine().log().Contains("preferences"));
  EXPECT_EQ(IntOnDisk("coins"), 100);  // the old file is whole
  EXPECT_EQ(engine().prefs().GetInt("coins"), 250);
  Step();  // the next frame tries again
  EXPECT_EQ(IntOnDisk("coins"), 250);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsLoggedKeptAsideAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::string bytes;
    int coinsKept;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"not JSON", "{\"coins\": 5", 0},
      {"not an object", "[1, 2]", 0},
      {"binary", std::string("\x00\xFF\xFE{", 4), 0},
      {"one bad entry", "{\"coins\": 5, \"skins\": [1, 2]}", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(File().string() + ".bad");
    WriteFile(File(), c.bytes);
    Restart();
    EXPECT_EQ(engine().log().ErrorCount(), 1u);
    EXPECT_TRUE(engine().log().Contains("kept aside as preferences.json.bad"));
    auto aside = files::ReadAll(File().string() + ".bad");
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, c.bytes);
    EXPECT_EQ(engine().prefs().GetInt("coins"), c.coinsKept);
    engine().prefs().SetInt("level", 2);
    Step();
    EXPECT_EQ(IntOnDisk("level"), 2);  // the next save writes a good file
    EXPECT_EQ(IntOnDisk("coins"), c.coinsKept);
    std::filesystem::remove(File());
  }
}

}  // namespace
}  // namespace mf

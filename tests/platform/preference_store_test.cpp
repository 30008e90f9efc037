/*
 * Checks how preferences survive restarts, failed writes and damaged files. Values set on the
 * engine's store are held in memory and written when a frame ends, and Restart then reads them
 * back as a new run would. Write failures come from a recording file system that stands in for the
 * disk, while damage is planted as raw bytes in the data directory. A manifest beside the file is
 * compared first, so tests of the reader itself remove it before restarting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "support/engine_fixture.h"
#include "support/recording_file_system.h"

namespace mf {
namespace {

using testing::EngineTest;

class PreferenceStoreTest : public EngineTest {
 protected:
  std::filesystem::path File() const { return dataDir() / PreferenceStore::kFileName; }
  // Without the manifest a planted file is judged by its own contents; with it, any changed byte
  // would first be reported as a mismatch.
  void ForgetManifest() { std::filesystem::remove(dataDir() / SaveManifest::kFileName); }
  void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    testing::WriteBytes(path, bytes);
  }
  // What a fresh run would read from the data directory right now.
  int IntOnDisk(std::string_view key) {
    // A separate store over the real disk, so values the engine holds only in memory are not seen.
    // Its own log keeps messages from this read out of the counts the tests make. A key that is
    // not on disk reads as 0.
    Log log;
    DiskFileSystem disk;
    SavedFiles saves(disk, dataDir(), log);
    return PreferenceStore(dataDir(), saves, log).GetInt(key);
  }
};

// Sets a value from inside a frame.
struct Saver : Component {
  void Update() override {
    // One write in the first update is enough: the test asks whether that frame saves it, and
    // later frames change nothing.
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
  // Set and deleted before any save, so the key must be absent after the restart and not come back
  // as 1 or 0.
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
  // The store does not convert between kinds: an int read as a float gives the default, and the
  // string "12" read as an int gives 0 or the caller's 3, not 12.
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

TEST_F(PreferenceStoreTest, AFailedWriteLeavesTheOldFileAndNoTemporaryAndIsTriedAgain) {
  using Op = testing::RecordingFileSystem::Op;
  auto fs = std::make_shared<testing::RecordingFileSystem>();
  UseFileSystem(fs);
  // The engine is rebuilt so that its saves go through the recording file system.
  Restart();
  engine().prefs().SetInt("coins", 100);
  Step();
  // The steps of one save in the order they happen. Each turn starts with 100 on disk, sets 250
  // and makes one step fail. A failure up to the rename must leave 100 in place; a failure after
  // it finds 250 already there.
  for (const Op failing : {Op::Write, Op::Flush, Op::Rename, Op::SyncDirectory}) {
    engine().log().Clear();
    engine().prefs().SetInt("coins", 250);
    fs->FailNext(failing, failing == Op::SyncDirectory ? "" : "preferences.json");
    Step();
    EXPECT_EQ(engine().log().ErrorCount(), 1u);
    // The temporary must be gone after a failure at any step, including a rename that did not
    // happen.
    EXPECT_FALSE(fs->Get(File().string() + ".tmp"));
    if (failing == Op::SyncDirectory) {
      // The last flush, after the file is in place: said, and nothing to try again.
      EXPECT_TRUE(engine().log().Contains("saves cannot be flushed to disk"));
    } else {
      EXPECT_TRUE(engine().log().Contains("preferences.json: the preferences cannot be saved"));
      // The old file is whole.
      EXPECT_NE(fs->Get(File())->find("\"coins\": 100"), std::string::npos);
      Step();  // the next frame tries again, without another line
      EXPECT_EQ(engine().log().ErrorCount(), 1u);
    }
    EXPECT_NE(fs->Get(File())->find("\"coins\": 250"), std::string::npos);
    // Puts 100 back on disk so that the next turn can again tell the old file from the new one.
    engine().prefs().SetInt("coins", 100);
    Step();
  }
  // One failure for each of the four steps; the retries succeed and add none.
  EXPECT_EQ(engine().saves().failures(), 4);
}

TEST_F(PreferenceStoreTest, UnchangedValuesWriteNothing) {
  auto fs = std::make_shared<testing::RecordingFileSystem>();
  UseFileSystem(fs);
  Restart();
  PreferenceStore& prefs = engine().prefs();
  prefs.SetInt("coins", 5);
  prefs.SetFloat("volume", 0.5f);
  prefs.SetString("name", "Lion");
  Step();
  // Drops the events of the first save, so that whatever is recorded from here on comes from the
  // repeated values.
  fs->ClearEvents();
  prefs.SetInt("coins", 5);
  prefs.SetFloat("volume", 0.5f);
  prefs.SetString("name", "Lion");
  prefs.DeleteKey("never set");
  EXPECT_FALSE(prefs.dirty());
  Step();
  // Changed and changed back within a frame: the same bytes, so no write either.
  prefs.SetInt("coins", 6);
  prefs.SetInt("coins", 5);
  Step();
  // Quitting is covered as well: with nothing changed it must not write either.
  engine().Quit();
  EXPECT_TRUE(fs->events().empty());
  prefs.SetFloat("volume", -0.0f);
  prefs.SetFloat("volume", 0.0f);  // 0 and -0 are different values on disk
  EXPECT_TRUE(prefs.dirty());
}

TEST_F(PreferenceStoreTest, NonFiniteAndOutOfRangeNumbersAreRefused) {
  PreferenceStore& prefs = engine().prefs();
  prefs.SetFloat("BgVolume", 0.5f);
  // Saves first, so that dirty() below can only be true if a refused value was taken as a change.
  Step();
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
    engine().log().Clear();
    prefs.SetFloat("BgVolume", bad);
    prefs.SetFloat("fresh", bad);
    // Two refused writes make two errors, one for the existing key and one for the new key. The
    // first keeps its 0.5 and the second is not created.
    EXPECT_EQ(engine().log().ErrorCount(), 2u);
    EXPECT_EQ(prefs.GetFloat("BgVolume"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("fresh"));
    EXPECT_FALSE(prefs.dirty());
  }
  // The largest float and the smallest positive one must come back exactly, which shows that the
  // text form loses nothing at the ends of the range.
  prefs.SetFloat("big", std::numeric_limits<float>::max());
  prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  Restart();
  EXPECT_EQ(engine().prefs().GetFloat("big"), std::numeric_limits<float>::max());
  EXPECT_EQ(engine().prefs().GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(engine().log().ErrorCount(), 0u);

  // A file of an earlier build (no checksum) with numbers the store cannot hold.
  WriteFile(File(), R"({"coins": 5, "far": 1e99, "huge": 3000000000, "low": -1e300, "skins": [1], "v": 0.25})");
  // The manifest still describes the file saved before, and would have the planted one rejected as
  // a whole instead of key by key.
  ForgetManifest();
  Restart();
  // One line names all four bad keys. 1e99 and -1e300 lie beyond a float, 3000000000 is above the
  // largest int, 2147483647, and an array is no kind of value the store has. The good keys beside
  // them are still read.
  ASSERT_EQ(engine().log().ErrorCount(), 1u);
  const std::string line = engine().log().lines().back().text;
  for (const char* key : {"\"far\"", "\"huge\"", "\"low\"", "\"skins\""}) {
    EXPECT_NE(line.find(key), std::string::npos) << line;
  }
  EXPECT_EQ(engine().prefs().GetInt("coins"), 5);
  EXPECT_EQ(engine().prefs().GetFloat("v"), 0.25f);
  EXPECT_FALSE(engine().prefs().HasKey("far"));
  EXPECT_TRUE(testing::ReadBytes(File().string() + ".bad.1"));  // the original is kept
  Step();
  Restart();  // what was written back reads back without a word
  EXPECT_EQ(engine().log().ErrorCount(), 0u);
  EXPECT_EQ(engine().prefs().GetInt("coins"), 5);
}

TEST_F(PreferenceStoreTest, DamageThatStillParsesIsCaughtByTheChecksum) {
  PreferenceStore& prefs = engine().prefs();
  prefs.SetInt("FirstRun", 1);
  prefs.SetInt("TotalCoins", 2000);
  Step();
  prefs.SetInt("TotalCoins", 1500);
  Step();  // preferences.json.old now holds 2000
  // These bytes hold 1500 and are what the manifest describes. The damaged cases are cut from
  // them, and the recovered file is compared with them.
  const std::string good = *testing::ReadBytes(File());
  struct Case {
    const char* name;
    std::string from, to;
  };
  // Each change leaves valid JSON, so parsing alone would not notice it: a key with one letter
  // changed, a value changed from 1500 to 1900, and a checksum with a digit put in front.
  const Case cases[] = {
      {"a key", "FirstRun", "FirstRhn"},
      {"a value", "1500", "1900"},
      {"the checksum", "\"#checksum\": \"", "\"#checksum\": \"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = good;
    // The searched text has to occur in the good file: replace throws if find returns npos.
    damaged.replace(damaged.find(c.from), c.from.size(), c.to);
    WriteFile(File(), damaged);
    // The real previous save holds 2000 and would not match the manifest. Giving it the good bytes
    // lets the store accept it, so 1500 is read back.
    WriteFile(files::OldPath(File()), good);
    // Copies are numbered upwards, so earlier ones are removed to make each case produce .bad.1
    // again.
    testing::RemoveBadCopies(File());
    Restart();
    ASSERT_EQ(engine().log().ErrorCount(), 1u);
    // The manifest sees it first; the previous save is a copy of the same save.
    EXPECT_TRUE(engine().log().Contains("preferences.json does not match saves.manifest; kept aside as "
                                        "preferences.json.bad.1; put back from preferences.json.old"));
    EXPECT_EQ(testing::ReadBytes(File().string() + ".bad.1"), damaged);
    EXPECT_EQ(engine().prefs().GetInt("FirstRun"), 1);
    EXPECT_EQ(engine().prefs().GetInt("TotalCoins"), 1500);
    Step();
    EXPECT_EQ(testing::ReadBytes(File()), good);  // the previous save is back in place
  }
  // A file of an earlier build, with no checksum, still reads.
  WriteFile(File(), "{\n  \"TotalCoins\": 700\n}\n");
  ForgetManifest();
  Restart();
  EXPECT_EQ(engine().log().ErrorCount(), 0u);
  EXPECT_EQ(engine().prefs().GetInt("TotalCoins"), 700);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsLoggedKeptAsideAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The binary case gives its length, 4, because its first byte is zero and would end a plain C
  // string at once. The last case goes over the size limit through the key and quotes around a
  // string that is itself kSizeLimit long.
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "{\"coins\": 5"},
      {"not an object", "[1, 2]"},
      {"binary", std::string("\x00\xFF\xFE{", 4)},
      {"too large", "{\"coins\": \"" + std::string(files::kSizeLimit, 'x') + "\"}"},
  };
  // Copies are not removed between cases here, so the expected number climbs from 1 to 5.
  int copies = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(File(), c.bytes);
    ForgetManifest();  // as an older build left it: the reader alone judges the file
    Restart();
    ++copies;
    EXPECT_EQ(engine().log().ErrorCount(), 1u);
    const std::string bad = "preferences.json.bad." + std::to_string(copies);
    EXPECT_TRUE(engine().log().Contains("kept aside as " + bad + "; there is no previous save"));
    EXPECT_EQ(testing::ReadBytes(dataDir() / bad), c.bytes);
    // The game is told that values were lost, while the store stays usable, as the write below
    // shows.
    EXPECT_TRUE(engine().prefs().lostValues());
    engine().prefs().SetInt("level", 2);
    Step();
    EXPECT_EQ(IntOnDisk("level"), 2);  // the next save writes a good file
    // With both files gone the next case again starts without a previous save, which its expected
    // log line depends on.
    std::filesystem::remove(File());
    std::filesystem::remove(files::OldPath(File()));
  }
  // Only the last five copies are kept.
  EXPECT_FALSE(testing::ReadBytes(File().string() + ".bad.0"));
  // The first case was the empty file, so its copy exists with no bytes. The sixth damaged file
  // below becomes .bad.6 and pushes this one out, leaving 2 to 6.
  EXPECT_EQ(testing::ReadBytes(File().string() + ".bad.1"), "");
  WriteFile(File(), "][");
  ForgetManifest();
  Restart();
  EXPECT_FALSE(testing::ReadBytes(File().string() + ".bad.1"));
  EXPECT_EQ(testing::ReadBytes(File().string() + ".bad.6"), "][");
}

TEST_F(PreferenceStoreTest, SomethingThatIsNotAFileIsReportedOnceAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(testing::RecordingFileSystem&)> plant;
  };
  const Case cases[] = {
      {"a directory", [&](auto& fs) { fs.PutDirectory(File()); }},
      {"a symbolic link", [&](auto& fs) { fs.PutSymlink(File()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fs = std::make_shared<testing::RecordingFileSystem>();
    // Planted before the restart, so the engine meets it when it first reads its preferences. The
    // case name is also the wording expected in the log.
    c.plant(*fs);
    UseFileSystem(fs);
    Restart();
    EXPECT_EQ(engine().log().ErrorCount(), 1u);
    EXPECT_TRUE(engine().log().Contains(std::string("preferences.json is ") + c.name));
    engine().prefs().SetInt("coins", 3);
    Step(10);
    // The change is refused in one line, not once a frame.
    EXPECT_EQ(engine().log().ErrorCount(), 2u);
    EXPECT_TRUE(engine().log().Contains("preferences.json: the preferences cannot be saved"));
    EXPECT_TRUE(fs->events().empty());  // nothing written, no temporary left
    // One failure for each of the two log lines: the file met at start-up and the refused change.
    // Ten frames of a waiting change add no more.
    EXPECT_EQ(engine().saves().failures(), 2);
    EXPECT_TRUE(engine().prefs().lostValues());
  }
}

TEST_F(PreferenceStoreTest, AReplacedFileKeepsItsPermissions) {
  engine().prefs().SetInt("coins", 1);
  Step();
  // Narrows the file to its owner. A save puts a new file in place of the old one by renaming, so
  // these bits last only if they are carried over to it.
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  engine().prefs().SetInt("coins", 2);
  Step();
  EXPECT_EQ(std::filesystem::status(File()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(IntOnDisk("coins"), 2);
}

}  // namespace
}  // namespace mf

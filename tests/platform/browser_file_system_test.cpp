/*
 * Runs the file system that keeps saves in a browser against a fake storage that the test answers
 * by hand, so the state between sending a batch and its reply can be checked. Changes go out
 * through the Commit callback as a numbered batch, the fake applies or refuses it, and Stored
 * hands the result back under the same number. A page reload is played by filling a second file
 * system from what the storage holds.
 */
#include "platform/engine/browser_file_system.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/save_batch.h"

namespace mf {
namespace {

// The browser's storage: it holds the batches it is given until the test answers them.
struct FakeStorage {
  // What has really been stored. It changes only when a batch is answered with ok, so it can lag
  // behind what the file system itself reads.
  std::map<std::string, std::string> files;
  struct Batch {
    std::uint64_t id;
    std::vector<BrowserFileSystem::Change> changes;
  };
  std::vector<Batch> waiting;

  // The callback captures this, so the storage must stay in place and outlive the file systems
  // that use it; the tests declare it first for that reason. The changes are copied, as the batch
  // is answered long after the call has returned.
  BrowserFileSystem::Commit Commit() {
    return [this](std::uint64_t id, const std::vector<BrowserFileSystem::Change>& changes) {
      waiting.push_back({id, changes});
    };
  }
  // Writes the oldest waiting batch (or refuses it) and tells the file system.
  void Answer(BrowserFileSystem& fs, bool ok) {
    ASSERT_FALSE(waiting.empty());
    // Copied and taken off the list before Stored is called, because Stored may send the next
    // batch at once and push it onto the same vector. A reference to the front would not survive
    // that.
    const Batch batch = waiting.front();
    waiting.erase(waiting.begin());
    if (ok) {
      for (const auto& change : batch.changes) {
        // A change without bytes is a removal of the path.
        if (change.bytes) {
          files[change.path] = *change.bytes;
        } else {
          files.erase(change.path);
        }
      }
    }
    fs.Stored(batch.id, ok, ok ? "" : "the browser storage is full");
  }
  // A new page: a file system over what the storage holds.
  std::unique_ptr<BrowserFileSystem> Reopen() {
    auto fs = std::make_unique<BrowserFileSystem>(Commit());
    for (const auto& [path, bytes] : files) fs->Restore(path, bytes);
    return fs;
  }
};

TEST(BrowserFileSystemTest, BehavesAsADiskForTheSaves) {
  FakeStorage storage;
  BrowserFileSystem fs(storage.Commit());
  std::string error;
  ASSERT_TRUE(fs.CreateDirectories("/data/sub", error)) << error;
  // Write does not make missing parent directories.
  EXPECT_FALSE(fs.Write("/missing/file", "x", std::nullopt, true, error));
  ASSERT_TRUE(fs.Write("/data/sub/a.tmp", "hello", std::nullopt, true, error)) << error;
  ASSERT_TRUE(fs.Rename("/data/sub/a.tmp", "/data/sub/a", error)) << error;
  EXPECT_EQ(fs.Stat("/data/sub/a").kind, FileSystem::Kind::Regular);
  EXPECT_EQ(fs.Stat("/data/sub/a").size, 5u);
  EXPECT_EQ(fs.Stat("/data/sub/a.tmp").kind, FileSystem::Kind::Missing);
  EXPECT_EQ(fs.Stat("/data/sub").kind, FileSystem::Kind::Directory);
  EXPECT_EQ(fs.List("/data"), std::vector<std::string>{"sub"});
  EXPECT_EQ(fs.List("/data/sub"), std::vector<std::string>{"a"});
  std::string out;
  // The limit counts bytes: "hello" has 5, so 4 refuses the read and 100 lets it through.
  EXPECT_FALSE(fs.Read("/data/sub/a", 4, out, error)) << "over the limit";
  EXPECT_FALSE(fs.Read("/data/sub", 100, out, error)) << "a directory";
  ASSERT_TRUE(fs.Read("/data/sub/a", 100, out, error));
  EXPECT_EQ(out, "hello");
  EXPECT_FALSE(fs.Rename("/data/none", "/data/sub/a", error));
}

TEST(BrowserFileSystemTest, ASyncedSaveReachesTheStorageInOneBatch) {
  FakeStorage storage;
  BrowserFileSystem fs(storage.Commit());
  std::string error;
  fs.CreateDirectories("/data", error);
  fs.Write("/data/f.tmp", "1", std::nullopt, true, error);
  EXPECT_TRUE(storage.waiting.empty()) << "nothing goes before the save's sync";
  fs.Rename("/data/f.tmp", "/data/f", error);
  fs.SyncDirectory("/data", error);
  ASSERT_EQ(storage.waiting.size(), 1u);
  storage.Answer(fs, true);
  // The write and the rename reach the storage as their outcome, so the temporary name is nowhere
  // in it.
  EXPECT_EQ(storage.files, (std::map<std::string, std::string>{{"/data/f", "1"}}));
  EXPECT_FALSE(fs.HasUnstoredChanges());

  auto reopened = storage.Reopen();
  std::string out;
  ASSERT_TRUE(reopened->Read("/data/f", 10, out, error));
  EXPECT_EQ(out, "1");
  // The storage has no entry for /data itself; restoring the file's path is enough to make its
  // directory list again.
  EXPECT_EQ(reopened->List("/data"), std::vector<std::string>{"f"});
}

TEST(BrowserFileSystemTest, OneBatchOnItsWayAtATimeAndLaterChangesFollowIt) {
  FakeStorage storage;
  BrowserFileSystem fs(storage.Commit());
  std::string error;
  fs.CreateDirectories("/d", error);
  fs.Write("/d/a", "1", std::nullopt, true, error);
  fs.Flush();
  // The batch with "1" is still unanswered here. The new value has to wait for its own batch, not
  // change the one already sent.
  fs.Write("/d/a", "2", std::nullopt, true, error);
  fs.Write("/d/b", "x", std::nullopt, true, error);
  fs.Flush();
  ASSERT_EQ(storage.waiting.size(), 1u) << "the second waits for the first";
  storage.Answer(fs, true);
  ASSERT_EQ(storage.waiting.size(), 1u) << "then it goes";
  // The answer itself sent this batch, with no further Flush. It carries one change for /d/a, now
  // "2", and one for /d/b.
  EXPECT_EQ(storage.waiting[0].changes.size(), 2u);
  storage.Answer(fs, true);
  EXPECT_EQ(storage.files, (std::map<std::string, std::string>{{"/d/a", "2"}, {"/d/b", "x"}}));
  EXPECT_FALSE(fs.HasUnstoredChanges());
}

TEST(BrowserFileSystemTest, AFailedBatchLosesNothingAndGoesAgainWithTheNext) {
  FakeStorage storage;
  BrowserFileSystem fs(storage.Commit());
  std::vector<std::string> errors;
  int recovered = 0;
  fs.onStoreError = [&](const std::string& e) { errors.push_back(e); };
  fs.onStoreRecovered = [&] { ++recovered; };
  std::string error;
  fs.CreateDirectories("/d", error);
  fs.Write("/d/a", "1", std::nullopt, true, error);
  fs.Flush();
  storage.Answer(fs, true);

  fs.Write("/d/a", "2", std::nullopt, true, error);
  fs.Write("/d/old", "o", std::nullopt, true, error);
  fs.Flush();
  storage.Answer(fs, false);
  // The text passed to Stored reaches the error callback unchanged.
  EXPECT_EQ(errors, std::vector<std::string>{"the browser storage is full"});
  EXPECT_EQ(storage.files.at("/d/a"), "1") << "what was stored stays whole";
  EXPECT_TRUE(fs.HasUnstoredChanges());
  std::string out;
  fs.Read("/d/a", 10, out, error);
  EXPECT_EQ(out, "2") << "the game goes on with what it wrote";

  // /d/old was only in the refused batch. The removal has to replace that pending write, or the
  // next batch would bring the file back; the pending "2" for /d/a goes along with it.
  fs.Remove("/d/old", error);
  fs.Flush();
  ASSERT_EQ(storage.waiting.size(), 1u);
  storage.Answer(fs, true);
  EXPECT_EQ(storage.files, (std::map<std::string, std::string>{{"/d/a", "2"}}));
  // Two batches were stored, but only the one that followed a failure counts as a recovery.
  EXPECT_EQ(recovered, 1);
  fs.Stored(99, true, "");  // an answer to no batch on its way changes nothing
  EXPECT_FALSE(fs.HasUnstoredChanges());
}

TEST(BrowserFileSystemTest, TheGamesPreferencesSurviveAReload) {
  FakeStorage storage;
  auto fs = std::make_shared<BrowserFileSystem>(storage.Commit());
  std::string error;
  fs->CreateDirectories("/marrowfen", error);
  {
    // The inner scope ends this engine before the storage answers, so a write made during its
    // shutdown would also be among the batches. The file system is shared and outlives it.
    Engine engine(EngineSettings{"/marrowfen", 1, false, fs});
    engine.prefs().SetInt("TotalCoins", 2150);
    // Preferences are flushed as part of a frame, so one has to run after SetInt.
    engine.Frame(1.0 / 60);
  }
  while (!storage.waiting.empty()) storage.Answer(*fs, true);

  // Filled from the storage alone, so the value cannot come from the first file system's memory.
  std::shared_ptr<BrowserFileSystem> reopened = storage.Reopen();
  Engine engine(EngineSettings{"/marrowfen", 1, false, reopened});
  EXPECT_EQ(engine.prefs().GetInt("TotalCoins"), 2150);
}

}  // namespace
}  // namespace mf

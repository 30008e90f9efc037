#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/save_manifest.h"
#include "platform/engine/saved_files.h"
#include "support/recording_file_system.h"

namespace mf {
namespace {

using Op = testing::RecordingFileSystem::Op;
using Outcome = SavedFiles::Outcome;

// Save files under "/data", read by a reader that accepts texts starting with "ok". The
// profile and the wallet stand for two files a purchase changes together.
class SavedFilesTest : public ::testing::Test {
 protected:
  const std::filesystem::path dir = "/data";
  const std::filesystem::path file = dir / "profile.json";
  const std::filesystem::path wallet = dir / "wallet.json";
  const std::filesystem::path roster = dir / "sub" / "roster.data";
  std::shared_ptr<testing::RecordingFileSystem> fs = std::make_shared<testing::RecordingFileSystem>();
  Log log;
  std::string applied;

  SavedFilesTest() { fs->PutDirectory(dir); }

  Outcome Load(SavedFiles& saves, const std::filesystem::path& path) {
    return saves.Load(path, "the file", [this](std::string_view bytes) {
      if (bytes.rfind("ok", 0) != 0) return std::string("not ok");
      applied = bytes;
      return std::string();
    });
  }
  Outcome Load(SavedFiles& saves) { return Load(saves, file); }
  // What a start reads from `path` ("-" when nothing is read).
  std::string ReadAtStart(SavedFiles& saves, const std::filesystem::path& path) {
    applied = "-";
    Load(saves, path);
    return applied;
  }
  std::optional<std::string> At(std::string_view suffix) { return fs->Get(file.string() + std::string(suffix)); }
  bool Together(SavedFiles& saves, std::string a, std::string b) {
    saves.BeginBatch();
    saves.Save(file, "the profile", std::move(a));
    saves.Save(wallet, "the wallet", std::move(b));
    return saves.EndBatch();
  }
  std::string LastLine() const { return log.lines().empty() ? "" : log.lines().back().text; }
};

TEST_F(SavedFilesTest, EachSaveKeepsThePreviousOneAndTheManifestRecordsBoth) {
  SavedFiles saves(*fs, dir, log);
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 1"));
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 2"));
  EXPECT_EQ(fs->Get(file), "ok 2");
  EXPECT_EQ(At(".old"), "ok 1");
  EXPECT_FALSE(At(".tmp"));
  std::string error;
  const auto manifest = SaveManifest::Parse(*fs->Get(dir / SaveManifest::kFileName), error);
  ASSERT_TRUE(manifest) << error;
  const ManifestEntry& entry = manifest->entries.at("profile.json");
  EXPECT_EQ(entry.current, SaveStamp::Of("ok 2"));
  EXPECT_EQ(entry.old, SaveStamp::Of("ok 1"));
  EXPECT_TRUE(entry.changed);
  EXPECT_EQ(log.ErrorCount(), 0u);

  // A crash between the two renames of a save leaves only the previous save: it is put back.
  std::string ignored;
  fs->Rename(file, file.string() + ".old", ignored);
  fs->Put(file.string() + ".tmp", "ok 3, half writ");
  SavedFiles afterCrash(*fs, dir, log);
  EXPECT_EQ(ReadAtStart(afterCrash, file), "ok 2");
  EXPECT_EQ(log.ErrorCount(), 0u);
  EXPECT_FALSE(At(".tmp"));  // the stale temporary is cleaned up
}

TEST_F(SavedFilesTest, ADamagedFileTakesItsWholeLastSaveBackNeverItselfAlone) {
  struct Case {
    const char* name;
    std::function<void(SavedFiles&)> after;  // what happens after the purchase
    std::filesystem::path damaged;
    std::string profile, walletHolds;  // what the next start reads
    const char* says;                  // in its one error line ("" for an info line only)
  };
  const Case cases[] = {
      {"the purchase was the last save: it is undone", [](SavedFiles&) {}, wallet, "ok level 1", "ok 2000 coins",
       "the last save, which changed profile.json, wallet.json, is undone"},
      {"the same, the other file damaged", [](SavedFiles&) {}, file, "ok level 1", "ok 2000 coins",
       "the last save, which changed profile.json, wallet.json, is undone"},
      {"a later lone save of the wallet made the profile's old file a copy",
       [&](SavedFiles& s) { s.Save(wallet, "the wallet", "ok 1500 coins, 3 kills"); }, file, "ok level 2",
       "ok 1500 coins, 3 kills", "put back from profile.json.old, a copy of the same save"},
      {"the later lone save is the one undone",
       [&](SavedFiles& s) { s.Save(wallet, "the wallet", "ok 1500 coins, 3 kills"); }, wallet, "ok level 2",
       "ok 1500 coins", "the last save, which changed wallet.json, is undone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs = std::make_shared<testing::RecordingFileSystem>();
    log.Clear();
    {
      SavedFiles saves(*fs, dir, log);
      ASSERT_TRUE(Together(saves, "ok level 1", "ok 2000 coins"));
      ASSERT_TRUE(Together(saves, "ok level 2", "ok 1500 coins"));
      c.after(saves);
    }
    // Damage that a reader would accept: only the manifest sees it.
    std::string damaged = *fs->Get(c.damaged);
    damaged.back() ^= 1;
    fs->Put(c.damaged, damaged);
    SavedFiles next(*fs, dir, log);
    EXPECT_EQ(ReadAtStart(next, file), c.profile);
    EXPECT_EQ(ReadAtStart(next, wallet), c.walletHolds);
    EXPECT_EQ(log.ErrorCount(), *c.says ? 1u : 0u);
    if (*c.says) {
      EXPECT_NE(LastLine().find(c.says), std::string::npos) << LastLine();
    }
    EXPECT_EQ(fs->Get(c.damaged.string() + ".bad.1"), damaged);
    // The next start finds one clean generation.
    log.Clear();
    SavedFiles again(*fs, dir, log);
    EXPECT_EQ(ReadAtStart(again, file), c.profile);
    EXPECT_EQ(log.ErrorCount(), 0u) << LastLine();
  }
}

TEST_F(SavedFilesTest, FilesOfAnOlderBuildWithoutAManifestAreReadAsTheyAre) {
  fs->Put(file, "ok old build");
  fs->Put(file.string() + ".old", "ok older");
  SavedFiles saves(*fs, dir, log);
  EXPECT_EQ(ReadAtStart(saves, file), "ok old build");
  EXPECT_FALSE(fs->Get(dir / SaveManifest::kFileName));
  ASSERT_TRUE(saves.Save(wallet, "the wallet", "ok 10 coins"));
  // The next save writes one that names the file read too.
  std::string error;
  const auto manifest = SaveManifest::Parse(*fs->Get(dir / SaveManifest::kFileName), error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->entries.at("profile.json").current, SaveStamp::Of("ok old build"));
  EXPECT_EQ(At(".old"), "ok old build");  // a copy: its previous save is of the same generation

  // Without a manifest a damaged file falls back to its own previous save, as before.
  std::string ignored;
  fs->Remove(dir / SaveManifest::kFileName, ignored);
  fs->Put(file, "garbage");
  log.Clear();
  SavedFiles legacy(*fs, dir, log);
  EXPECT_EQ(ReadAtStart(legacy, file), "ok old build");
  EXPECT_EQ(LastLine(), "profile.json: the file cannot be read (not ok); kept aside as profile.json.bad.1; read from "
                        "profile.json.old");
  // A damaged manifest is said, and the files are read as they are.
  fs->Put(dir / SaveManifest::kFileName, "marrowfen saves manifest 1\nkept 1 2 - - x\nend 0\n");
  log.Clear();
  SavedFiles unchecked(*fs, dir, log);
  EXPECT_NE(LastLine().find("saves.manifest cannot be read (its checksum does not match)"), std::string::npos);
}

TEST_F(SavedFilesTest, WhatCannotBeReadOrIsNotAFileIsLeftUntouchedAndNeverSavedOver) {
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::function<void()> breakKeepingAside;
    const char* says;
  };
  const Case cases[] = {
      {"no read permission", [&] { fs->Put(file, "ok but private", 0); }, [] {},
       "profile.json cannot be read (cannot open /data/profile.json: Permission denied); it is left untouched"},
      {"damaged, cannot be moved", [&] { fs->Put(file, "garbage"); },
       [&] { fs->FailNext(Op::Rename, "profile.json"); },
       "cannot be kept aside (simulated failure on /data/profile.json); it is left untouched and not saved over"},
      {"a directory", [&] { fs->PutDirectory(file); }, [] {},
       "profile.json is a directory, not a save file; it is left alone"},
      {"a symbolic link", [&] { fs->PutSymlink(file); }, [] {},
       "profile.json is a symbolic link, not a save file; it is left alone"},
      {"a symbolic link to a folder on the way", [&] { fs->PutSymlink(dir / "sub"); }, [] {},
       "sub is a symbolic link, not a folder of the saves; it is left alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs = std::make_shared<testing::RecordingFileSystem>();
    fs->PutDirectory(dir);
    fs->Put(file.string() + ".old", "ok previous");
    c.plant();
    const auto before = fs->Files();
    log.Clear();
    SavedFiles saves(*fs, dir, log);
    c.breakKeepingAside();
    const std::filesystem::path target = std::string(c.name).find("folder") != std::string::npos ? roster : file;
    applied = "-";
    EXPECT_EQ(Load(saves, target), Outcome::Refused);
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_NE(LastLine().find(c.says), std::string::npos) << LastLine();
    if (target == file && std::string(c.name) != "damaged, cannot be moved") {
      EXPECT_EQ(applied, "ok previous");  // the run goes on with what it can read
    }
    fs->ClearEvents();
    // Every save that would replace it is refused, in one line each, and writes nothing.
    EXPECT_FALSE(saves.Save(target, "the profile", "ok new"));
    EXPECT_FALSE(saves.Save(target, "the profile", "ok newer"));
    EXPECT_TRUE(fs->events().empty());  // not even a temporary
    EXPECT_EQ(fs->Files(), before);
    EXPECT_EQ(log.ErrorCount(), 3u);
    EXPECT_EQ(saves.failures(), 3);
    EXPECT_EQ(saves.TakeFailures().size(), 3u);
    EXPECT_TRUE(saves.TakeFailures().empty());
    // A batch with it does not commit at all.
    saves.BeginBatch();
    saves.Save(wallet, "the wallet", "ok 5 coins");
    saves.Save(target, "the profile", "ok new");
    EXPECT_FALSE(saves.EndBatch());
    EXPECT_FALSE(fs->Get(wallet));
    EXPECT_TRUE(saves.keeping());
  }
}

TEST_F(SavedFilesTest, AnUnreadableFileIsFoundAsItWasOnceItCanBeReadAgain) {
  {
    SavedFiles saves(*fs, dir, log);
    ASSERT_TRUE(Together(saves, "ok level 1", "ok 2000 coins"));
    ASSERT_TRUE(Together(saves, "ok level 2", "ok 1500 coins"));
  }
  const std::string bytes = *fs->Get(file);
  fs->Put(file, bytes, 0);  // the player lost the permission to read it
  // The wallet is damaged too: the undo that would bring back its generation touches the
  // unreadable file, so it waits as well.
  fs->Put(wallet, "ok 9999999 coins");
  auto snapshot = fs->Files();
  {
    SavedFiles saves(*fs, dir, log);
    EXPECT_EQ(Load(saves, file), Outcome::Refused);
    EXPECT_EQ(Load(saves, wallet), Outcome::Refused);
    EXPECT_NE(LastLine().find("which cannot be read now; both are left as they are"), std::string::npos) << LastLine();
    EXPECT_FALSE(Together(saves, "ok level 3", "ok 1000 coins"));
    EXPECT_FALSE(saves.Save(wallet, "the wallet", "ok 0 coins"));
  }
  EXPECT_EQ(fs->Files(), snapshot);
  fs->Put(file, bytes, 0644);
  log.Clear();
  SavedFiles readable(*fs, dir, log);
  EXPECT_EQ(ReadAtStart(readable, file), "ok level 1");
  EXPECT_EQ(ReadAtStart(readable, wallet), "ok 2000 coins");
  EXPECT_EQ(log.ErrorCount(), 1u);  // the wallet's damage, now undone
}

TEST_F(SavedFilesTest, SavingTheBytesTheFileHoldsWritesNothing) {
  SavedFiles saves(*fs, dir, log);
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 1"));
  fs->ClearEvents();
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 1"));
  EXPECT_TRUE(fs->events().empty());
  // A file that went away behind the game's back is written again.
  std::string ignored;
  fs->Remove(file, ignored);
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 1"));
  EXPECT_EQ(fs->Get(file), "ok 1");
}

TEST_F(SavedFilesTest, ABatchLandsWhollyOrNotAtAllAndAFailedOneWaitsForTheNextSave) {
  SavedFiles saves(*fs, dir, log);
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 1"));
  ASSERT_TRUE(saves.Save(roster, "the roster", "ok A"));

  // A failure before the commit point changes nothing and leaves nothing behind.
  saves.BeginBatch();
  saves.Save(file, "the profile", "ok 2");
  saves.Save(roster, "the roster", "ok B");
  fs->FailNext(Op::Write, "roster.data");
  const auto before = fs->Files();
  EXPECT_FALSE(saves.EndBatch());
  EXPECT_EQ(fs->Files(), before);
  EXPECT_EQ(saves.failures(), 1);
  EXPECT_TRUE(saves.keeping());
  // A later lone save does not land without it: it writes the kept batch with it.
  ASSERT_TRUE(saves.Save(wallet, "the wallet", "ok 3 coins"));
  EXPECT_EQ(fs->Get(file), "ok 2");
  EXPECT_EQ(fs->Get(roster), "ok B");
  EXPECT_EQ(fs->Get(wallet), "ok 3 coins");
  EXPECT_FALSE(saves.keeping());
  EXPECT_FALSE(fs->Get(dir / SavedFiles::kJournalName));
  EXPECT_EQ(saves.failures(), 1);  // reported once

  // Stopped after the commit point: the next start finishes it.
  saves.BeginBatch();
  saves.Save(file, "the profile", "ok 3");
  saves.Save(roster, "the roster", "ok C");
  fs->FailNext(Op::Rename, "roster.data.tmp");
  EXPECT_FALSE(saves.EndBatch());
  EXPECT_FALSE(saves.keeping());
  EXPECT_EQ(fs->Get(file), "ok 3");
  EXPECT_EQ(fs->Get(roster), "ok B");
  log.Clear();
  SavedFiles next(*fs, dir, log);
  EXPECT_EQ(fs->Get(roster), "ok C");
  EXPECT_FALSE(fs->Get(dir / SavedFiles::kJournalName));
  EXPECT_EQ(ReadAtStart(next, roster), "ok C");
  EXPECT_EQ(log.ErrorCount(), 0u) << LastLine();
}

TEST_F(SavedFilesTest, AJournalNamingAMissingTemporaryIsReportedAndTheSaveUndone) {
  {
    SavedFiles saves(*fs, dir, log);
    ASSERT_TRUE(Together(saves, "ok level 1", "ok 2000 coins"));
    saves.BeginBatch();
    saves.Save(file, "the profile", "ok level 2");
    saves.Save(wallet, "the wallet", "ok 1500 coins");
    fs->FailNext(Op::Rename, "wallet.json.tmp");
    EXPECT_FALSE(saves.EndBatch());
  }
  std::string ignored;
  fs->Remove(wallet.string() + ".tmp", ignored);  // lost, as a disk without ordering may lose it
  log.Clear();
  SavedFiles next(*fs, dir, log);
  EXPECT_TRUE(log.Contains("saves.journal names wallet.json.tmp, which is missing"));
  EXPECT_EQ(ReadAtStart(next, file), "ok level 1");
  EXPECT_EQ(ReadAtStart(next, wallet), "ok 2000 coins");
}

}  // namespace
}  // namespace mf

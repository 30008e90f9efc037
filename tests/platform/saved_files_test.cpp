#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/saved_files.h"
#include "support/recording_file_system.h"

namespace mf {
namespace {

using Op = testing::RecordingFileSystem::Op;
using Outcome = SavedFiles::Outcome;

// One save file, "data/profile.json", read by a reader that accepts texts starting with "ok".
class SavedFilesTest : public ::testing::Test {
 protected:
  const std::filesystem::path dir = "/data";
  const std::filesystem::path file = dir / "profile.json";
  std::shared_ptr<testing::RecordingFileSystem> fs = std::make_shared<testing::RecordingFileSystem>();
  Log log;
  std::string applied;

  SavedFilesTest() { fs->PutDirectory(dir); }

  Outcome Load(SavedFiles& saves) {
    return saves.Load(file, "the profile", [this](std::string_view bytes) {
      if (bytes.rfind("ok", 0) != 0) return std::string("not ok");
      applied = bytes;
      return std::string();
    });
  }
  std::optional<std::string> At(std::string_view suffix) { return fs->Get(file.string() + std::string(suffix)); }
};

TEST_F(SavedFilesTest, EachSaveKeepsThePreviousOneWhichADamagedFileFallsBackTo) {
  SavedFiles saves(*fs, dir, log);
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 1"));
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 2"));
  EXPECT_EQ(fs->Get(file), "ok 2");
  EXPECT_EQ(At(".old"), "ok 1");
  EXPECT_FALSE(At(".tmp"));

  fs->Put(file, "garbage");
  SavedFiles next(*fs, dir, log);
  EXPECT_EQ(Load(next), Outcome::Read);
  EXPECT_EQ(applied, "ok 1");
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(log.lines().back().text,
            "profile.json: the profile cannot be read (not ok); kept aside as profile.json.bad.1; read from "
            "profile.json.old");
  EXPECT_EQ(At(".bad.1"), "garbage");
  EXPECT_EQ(next.failures(), 0);  // nothing was lost that a save could not write again
  ASSERT_TRUE(next.Save(file, "the profile", "ok 3"));
  EXPECT_EQ(fs->Get(file), "ok 3");
  EXPECT_EQ(At(".old"), "ok 1");

  // A crash between the two renames of a save leaves only the previous save: it is read.
  fs->Put(file.string() + ".old", "ok 4");
  std::string ignored;
  fs->Remove(file, ignored);
  fs->Put(file.string() + ".tmp", "ok 5, half writ");
  log.Clear();
  SavedFiles afterCrash(*fs, dir, log);
  EXPECT_EQ(Load(afterCrash), Outcome::Read);
  EXPECT_EQ(applied, "ok 4");
  EXPECT_EQ(log.ErrorCount(), 0u);
  EXPECT_FALSE(At(".tmp"));  // the stale temporary is cleaned up
}

TEST_F(SavedFilesTest, WhatCannotBeReadIsNeverSavedOverBeforeItIsKeptAside) {
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::function<void()> breakKeepingAside;
    Outcome outcome;
    const char* says;
  };
  const Case cases[] = {
      {"no read permission", [&] { fs->Put(file, "ok but private", 0); }, [] {}, Outcome::Lost,
       "Permission denied); kept aside as profile.json.bad.1; there is no previous save"},
      {"damaged, cannot be moved", [&] { fs->Put(file, "garbage"); },
       [&] { fs->FailNext(Op::Rename, "profile.json"); }, Outcome::Refused,
       "cannot be kept aside (simulated failure on /data/profile.json); it is left untouched and not saved over"},
      {"a directory", [&] { fs->PutDirectory(file); }, [] {}, Outcome::Refused,
       "profile.json is a directory, not a save file; it is left alone"},
      {"a symbolic link", [&] { fs->PutSymlink(file); }, [] {}, Outcome::Refused,
       "profile.json is a symbolic link, not a save file; it is left alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs = std::make_shared<testing::RecordingFileSystem>();
    fs->PutDirectory(dir);
    c.plant();
    const auto before = fs->Files();
    log.Clear();
    SavedFiles saves(*fs, dir, log);
    c.breakKeepingAside();
    EXPECT_EQ(Load(saves), c.outcome);
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_NE(log.lines().back().text.find(c.says), std::string::npos) << log.lines().back().text;
    if (c.outcome == Outcome::Refused) {
      fs->ClearEvents();
      EXPECT_FALSE(saves.Save(file, "the profile", "ok new"));
      EXPECT_FALSE(saves.Save(file, "the profile", "ok newer"));
      EXPECT_TRUE(fs->events().empty());  // not even a temporary
      EXPECT_EQ(fs->Files(), before);
      EXPECT_EQ(log.ErrorCount(), 1u);  // said once
      EXPECT_EQ(saves.failures(), 1);
    } else {
      EXPECT_EQ(At(".bad.1"), "ok but private");
      EXPECT_TRUE(saves.Save(file, "the profile", "ok new"));
    }
    EXPECT_TRUE(saves.HasTrace(file));
  }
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

TEST_F(SavedFilesTest, ABatchLandsWhollyOrNotAtAll) {
  const std::filesystem::path other = dir / "sub" / "roster.data";
  SavedFiles saves(*fs, dir, log);
  ASSERT_TRUE(saves.Save(file, "the profile", "ok 1"));
  ASSERT_TRUE(saves.Save(other, "the roster", "ok A"));

  // A failure before the commit point changes nothing and leaves nothing behind.
  saves.BeginBatch();
  saves.Save(file, "the profile", "ok 2");
  saves.Save(other, "the roster", "ok B");
  fs->FailNext(Op::Write, "roster.data");
  EXPECT_FALSE(saves.EndBatch());
  EXPECT_EQ(fs->Get(file), "ok 1");
  EXPECT_EQ(fs->Get(other), "ok A");
  EXPECT_EQ(fs->Files().size(), 2u);
  EXPECT_EQ(saves.failures(), 1);

  saves.BeginBatch();
  saves.Save(file, "the profile", "ok 2");
  saves.Save(other, "the roster", "ok B");
  EXPECT_TRUE(saves.EndBatch());
  EXPECT_EQ(fs->Get(file), "ok 2");
  EXPECT_EQ(fs->Get(other), "ok B");
  EXPECT_FALSE(fs->Get(dir / SavedFiles::kJournalName));

  // Stopped after the commit point: the next start finishes it.
  saves.BeginBatch();
  saves.Save(file, "the profile", "ok 3");
  saves.Save(other, "the roster", "ok C");
  fs->FailNext(Op::Rename, "roster.data.tmp");
  EXPECT_FALSE(saves.EndBatch());
  EXPECT_EQ(fs->Get(file), "ok 3");
  EXPECT_EQ(fs->Get(other), "ok B");
  SavedFiles next(*fs, dir, log);
  EXPECT_EQ(fs->Get(other), "ok C");
  EXPECT_FALSE(fs->Get(dir / SavedFiles::kJournalName));
}

}  // namespace
}  // namespace mf

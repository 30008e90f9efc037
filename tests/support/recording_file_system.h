#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/file_system.h"

namespace mf::testing {

// An in-memory file system for tests. It records every operation that changes the disk
// (write, flush, rename, directory flush, remove), can fail the next operation of a kind,
// and can cut the power before any recorded operation: from then on every call fails and
// nothing changes. AfterPowerLoss() then gives the disk as a restart would find it: the
// directory changes up to the last directory flush, plus any prefix of the later ones
// (the disk may have written some of them), and in every file only the bytes that were
// flushed to disk (a file never flushed is empty).
class RecordingFileSystem final : public FileSystem {
 public:
  enum class Op { Write, Flush, Rename, SyncDirectory, Remove };
  struct Event {
    Op op;
    std::string path;
  };

  // Files and directories, as a test sets them up (durable at once). A file whose mode
  // has no read bit cannot be read, as for a player without the permission.
  void Put(const std::filesystem::path& path, std::string bytes, unsigned mode = 0644);
  void PutDirectory(const std::filesystem::path& path);
  void PutSymlink(const std::filesystem::path& path);
  // A file's bytes, or nullopt when no regular file is there.
  std::optional<std::string> Get(const std::filesystem::path& path) const;
  // Every regular file under `directory`, by path, with its bytes.
  std::map<std::string, std::string> Files() const;

  // Operations recorded since the file system was made (or since ClearEvents).
  const std::vector<Event>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // Power goes before the recorded operation number `n` (counted in events()).
  void CutPowerAt(std::size_t n) { cutAt_ = n; }
  bool powerCut() const { return powerCut_; }
  // The next operation of this kind (on a path containing `pathPart`) fails.
  void FailNext(Op op, std::string pathPart = {});

  // Strict POSIX rules: a directory flush makes durable only the changes of that directory
  // (a new entry, a rename, a removal in it), and a new directory is an entry of its parent
  // like any other, lost unless the parent is flushed. Without it a flush makes every change
  // so far durable, as journalling file systems commonly do.
  void SetStrictDirectories(bool strict) { strict_ = strict; }

  // How many directory changes since the last directory flush a restart may find.
  std::size_t UnsyncedChanges() const { return log_.size(); }
  // The disk after a power loss now, with the first `extraChanges` of the unsynced
  // directory changes written (0: only what was flushed).
  std::shared_ptr<RecordingFileSystem> AfterPowerLoss(std::size_t extraChanges = 0) const;
  // The disk as it is, everything flushed (the start of a repeatable trial).
  std::shared_ptr<RecordingFileSystem> Copy() const;

  Status Stat(const std::filesystem::path& path) override;
  bool Read(const std::filesystem::path& path, std::size_t limit, std::string& out,
            std::string& error) override;
  bool Write(const std::filesystem::path& path, std::string_view bytes, std::optional<unsigned> mode,
             bool flush, std::string& error) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override;
  bool SyncDirectory(const std::filesystem::path& directory, std::string& error) override;
  bool Remove(const std::filesystem::path& path, std::string& error) override;
  bool CreateDirectories(const std::filesystem::path& path, std::string& error) override;
  std::vector<std::string> List(const std::filesystem::path& directory) override;

 private:
  struct Inode {
    std::string data;
    std::string flushed;
    unsigned mode = 0644;
  };
  struct Node {
    Kind kind = Kind::Regular;
    std::size_t inode = 0;
  };
  // A directory change, replayed over the durable entries after a power loss.
  struct Change {
    enum { Link, Move, Unlink } what;
    std::string path, to;
    Node node;
  };
  using Entries = std::map<std::string, Node>;

  // Records the operation; false when the power is (now) off or a failure was asked for.
  bool Begin(Op op, const std::string& path, std::string& error);
  static void Apply(Entries& entries, const Change& change);

  std::vector<Inode> inodes_;
  Entries live_;     // what the running game sees
  Entries durable_;  // the entries before the first change of log_
  std::vector<Change> log_;  // changes since the last directory flush
  std::vector<Event> events_;
  std::optional<std::size_t> cutAt_;
  bool powerCut_ = false;
  std::optional<std::pair<Op, std::string>> failNext_;
  bool strict_ = false;
};

}  // namespace mf::testing

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/file_system.h"

namespace mf {

// The files of a browser build: held in memory for the game, and kept in the browser's
// storage (IndexedDB) by the host. The storage is asynchronous, so this service hands it
// batches of changes and hears back later:
//
//   - Restore() puts the files read from the storage in place before the game starts;
//   - every write, rename and removal is a change, pending until the storage has it;
//   - Flush() (called by SyncDirectory, the point where a native save is durable, and by
//     the host when the page goes away) sends every pending change in one batch, which the
//     storage writes in one transaction; only one batch is on its way at a time;
//   - Stored() is the storage's answer. A failed batch (a full quota, a refused write) leaves
//     its changes pending, to go again with the next batch, so the stored files are always
//     the files of some moment of the game, never a mix, and nothing written is dropped.
//
// The game's own save rules (temporary file, previous good file, journal) run on top as
// on a disk, so a tab closed between two batches loses at most the last save, never a file.
class BrowserFileSystem final : public FileSystem {
 public:
  // One change: a file's new bytes, or its removal (no bytes).
  struct Change {
    std::string path;
    std::optional<std::string> bytes;
  };
  // Hands batch `id` to the storage; the storage answers through Stored(id, ...), at once
  // or later.
  using Commit = std::function<void(std::uint64_t id, const std::vector<Change>& changes)>;

  explicit BrowserFileSystem(Commit commit) : commit_(std::move(commit)) {}

  // Start-up: a file as the storage holds it (no change to store). Its folders appear too.
  void Restore(const std::string& path, std::string bytes);
  // Sends the pending changes as one batch, unless there are none or a batch is on its way
  // (then they go once it is answered).
  void Flush();
  // The storage's answer to batch `id`; an answer to no batch on its way is ignored.
  // `error` is one line saying why a batch failed.
  void Stored(std::uint64_t id, bool ok, const std::string& error);
  // Called with the reason when a batch could not be stored.
  std::function<void(const std::string& error)> onStoreError;
  // Called when a batch is stored after one that failed.
  std::function<void()> onStoreRecovered;

  // Whether changes wait for the storage (pending or on their way).
  bool HasUnstoredChanges() const { return !pending_.empty(); }

  Status Stat(const std::filesystem::path& path) override;
  bool Read(const std::filesystem::path& path, std::size_t limit, std::string& out,
            std::string& error) override;
  bool Write(const std::filesystem::path& path, std::string_view bytes, std::optional<unsigned> mode,
             bool flush, std::string& error) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override;
  // The durability point of a save: Flush().
  bool SyncDirectory(const std::filesystem::path& directory, std::string& error) override;
  bool Remove(const std::filesystem::path& path, std::string& error) override;
  bool CreateDirectories(const std::filesystem::path& path, std::string& error) override;
  std::vector<std::string> List(const std::filesystem::path& directory) override;

 private:
  static std::string Key(const std::filesystem::path& path);
  void AddParents(const std::string& key);
  void Changed(const std::string& key, std::optional<std::string> bytes);

  Commit commit_;
  std::map<std::string, std::string> files_;
  std::set<std::string> directories_{"/"};
  // Changes the storage does not hold yet, by path; the latest one for each.
  std::map<std::string, std::optional<std::string>> pending_;
  struct Batch {
    std::uint64_t id = 0;
    std::map<std::string, std::optional<std::string>> changes;
  };
  std::optional<Batch> onItsWay_;
  std::uint64_t lastId_ = 0;
  bool flushAgain_ = false;
  bool failing_ = false;
};

}  // namespace mf

/*
 * Keeps a file tree in memory and passes its changes to asynchronous storage in batches. Writes,
 * renames and removals update the files at once and note the change in pending_; Flush sends a
 * copy of pending_, and Stored removes from it what the storage has confirmed. Since a single
 * batch may be out at a time, a Flush in the meantime is remembered and carried out after a
 * successful answer. Paths pass through Key before they are looked up, so different spellings of
 * one path reach the same entry. Restore must run before the game reads its files, as it fills the
 * tree without noting a change.
 */
#include "platform/engine/browser_file_system.h"

namespace mf {

// Normalizes by text alone, with no disk to ask: "/save/../a//b/" becomes "/a/b/" and then "/a/b".
// The size test keeps the root "/" from being stripped to nothing.
std::string BrowserFileSystem::Key(const std::filesystem::path& path) {
  std::string key = path.lexically_normal().generic_string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

void BrowserFileSystem::AddParents(const std::string& key) {
  for (std::filesystem::path p = std::filesystem::path(key).parent_path(); !p.empty();
       p = p.parent_path()) {
    directories_.insert(Key(p));
    // The root is its own parent, so without this the loop would never end. "/a/b/c" adds "/a/b",
    // "/a" and "/"; a relative path ends at the empty parent instead.
    if (p == p.parent_path()) break;
  }
}

void BrowserFileSystem::Restore(const std::string& path, std::string bytes) {
  const std::string key = Key(path);
  AddParents(key);
  files_[key] = std::move(bytes);
}

void BrowserFileSystem::Changed(const std::string& key, std::optional<std::string> bytes) {
  // A later change to a path replaces the earlier one: a file written twice and then removed
  // before a Flush is sent as a single removal.
  pending_[key] = std::move(bytes);
}

void BrowserFileSystem::Flush() {
  if (onItsWay_) {
    flushAgain_ = true;
    return;
  }
  if (pending_.empty()) return;
  flushAgain_ = false;
  // Copied, not moved: the changes stay in pending_ until they are confirmed, so
  // HasUnstoredChanges remains true and a failed batch needs no putting back.
  onItsWay_ = Batch{++lastId_, pending_};
  // A list of its own, because an answer given during commit_ resets onItsWay_ while the storage
  // may still be reading the changes.
  std::vector<Change> changes;
  changes.reserve(pending_.size());
  for (const auto& [path, bytes] : pending_) changes.push_back({path, bytes});
  // Last: the storage may answer at once.
  commit_(onItsWay_->id, changes);
}

void BrowserFileSystem::Stored(std::uint64_t id, bool ok, const std::string& error) {
  if (!onItsWay_ || onItsWay_->id != id) return;
  // Taken out and cleared before any callback runs, so that a Flush called from one, or the one at
  // the end, can start a new batch.
  const Batch batch = std::move(*onItsWay_);
  onItsWay_.reset();
  if (!ok) {
    failing_ = true;
    if (onStoreError) onStoreError(error);
    // The changes stay pending; the next save, or the host, sends them again.
    return;
  }
  // What changed again while the batch was on its way stays pending.
  for (const auto& [path, bytes] : batch.changes) {
    const auto it = pending_.find(path);
    // If "A" was sent and "B" written since, the bytes differ and "B" stays pending. If the file
    // has gone back to "A", the storage already holds it and the entry goes. Two removals compare
    // equal as well.
    if (it != pending_.end() && it->second == bytes) pending_.erase(it);
  }
  if (failing_) {
    failing_ = false;
    if (onStoreRecovered) onStoreRecovered();
  }
  if (flushAgain_) Flush();
}

FileSystem::Status BrowserFileSystem::Stat(const std::filesystem::path& path) {
  const std::string key = Key(path);
  if (const auto it = files_.find(key); it != files_.end()) {
    // The permission bits are fixed, since Write takes a mode but keeps none.
    return {Kind::Regular, it->second.size(), 0644};
  }
  if (directories_.contains(key)) return {Kind::Directory, 0, 0755};
  return {};
}

bool BrowserFileSystem::Read(const std::filesystem::path& path, std::size_t limit, std::string& out,
                             std::string& error) {
  const std::string key = Key(path);
  const auto it = files_.find(key);
  if (it == files_.end()) {
    error = key + ": " + (directories_.contains(key) ? "not a regular file" : "no such file");
    return false;
  }
  // A file of exactly `limit` bytes is still read. On failure `out` is left as it was.
  if (it->second.size() > limit) {
    error = key + ": larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  out = it->second;
  return true;
}

bool BrowserFileSystem::Write(const std::filesystem::path& path, std::string_view bytes,
                              std::optional<unsigned>, bool, std::string& error) {
  const std::string key = Key(path);
  if (directories_.contains(key)) {
    error = key + ": is a directory";
    return false;
  }
  // As on a disk, the folder must exist first, through CreateDirectories or a restored file below
  // it.
  if (!directories_.contains(Key(std::filesystem::path(key).parent_path()))) {
    error = key + ": no such directory";
    return false;
  }
  files_[key] = std::string(bytes);
  Changed(key, std::string(bytes));
  return true;
}

bool BrowserFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                               std::string& error) {
  const std::string source = Key(from), target = Key(to);
  const auto it = files_.find(source);
  if (it == files_.end()) {
    error = source + ": no such file";
    return false;
  }
  if (directories_.contains(target)) {
    error = target + ": is a directory";
    return false;
  }
  // Without this the file would be moved onto itself and then erased under the same key.
  if (source == target) return true;
  files_[target] = std::move(it->second);
  files_.erase(source);
  // One batch carries both, so the storage never holds the one without the other.
  Changed(target, files_[target]);
  // Replaces any pending write of the source. If "/s.tmp" is written and renamed to "/s" before a
  // Flush, the batch holds the bytes of "/s" and a removal of "/s.tmp".
  Changed(source, std::nullopt);
  return true;
}

// Sends all pending changes, whatever directory is named. True means that the request was taken,
// not that the data is stored: a failure is reported later through onStoreError.
bool BrowserFileSystem::SyncDirectory(const std::filesystem::path&, std::string&) {
  Flush();
  return true;
}

bool BrowserFileSystem::Remove(const std::filesystem::path& path, std::string& error) {
  const std::string key = Key(path);
  if (directories_.contains(key)) {
    error = key + ": is a directory";
    return false;
  }
  // Removing a file that isn't there succeeds, but notes no change, so nothing needless is sent.
  if (files_.erase(key) > 0) Changed(key, std::nullopt);
  return true;
}

bool BrowserFileSystem::CreateDirectories(const std::filesystem::path& path, std::string& error) {
  const std::string key = Key(path);
  if (files_.contains(key)) {
    error = key + ": is a file";
    return false;
  }
  // Directories are held in memory alone and are not part of a batch; after a restart they come
  // back through the paths of the restored files.
  directories_.insert(key);
  AddParents(key);
  return true;
}

std::vector<std::string> BrowserFileSystem::List(const std::filesystem::path& directory) {
  const std::string key = Key(directory);
  // The closing slash keeps "/save2/a" out of a listing of "/save". The root already ends in one
  // and must not get a second.
  const std::string prefix = key == "/" ? "/" : key + "/";
  std::set<std::string> names;
  auto take = [&](const std::string& entry) {
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return;
    const std::string rest = entry.substr(prefix.size());
    // Takes direct children alone: for "/a", the file "/a/b/c" leaves "b/c" and is dropped, while
    // the directory "/a/b" supplies "b". The set returns the names sorted.
    if (rest.find('/') == std::string::npos) names.insert(rest);
  };
  for (const auto& [path, bytes] : files_) take(path);
  for (const std::string& d : directories_) take(d);
  return {names.begin(), names.end()};
}

}  // namespace mf

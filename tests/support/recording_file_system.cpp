/*
 * Simulates a disk in memory that remembers what would survive a power cut. Names and contents are
 * kept apart: live_ and durable_ map paths to nodes, and a regular node points into inodes_, where
 * data is the current content and flushed what has reached the disk. A rename, a removal or a new
 * file changes live_ at once and waits in log_ until SyncDirectory applies it to durable_. Those
 * operations pass through Begin, which records them and injects failures, and AfterPowerLoss
 * builds the disk a restarted program would find.
 */
#include "support/recording_file_system.h"

namespace mf::testing {
namespace {

std::string Key(const std::filesystem::path& path) { return path.lexically_normal().generic_string(); }

std::string Parent(const std::string& key) { return Key(std::filesystem::path(key).parent_path()); }

}  // namespace

void RecordingFileSystem::Put(const std::filesystem::path& path, std::string bytes, unsigned mode) {
  PutDirectory(path.parent_path());
  // Current and flushed content start equal: a file put here counts as already on disk, and its
  // name skips log_.
  inodes_.push_back({bytes, bytes, mode});
  const Node node{Kind::Regular, inodes_.size() - 1};
  live_[Key(path)] = node;
  Apply(durable_, {Change::Link, Key(path), {}, node});
}

void RecordingFileSystem::PutDirectory(const std::filesystem::path& path) {
  // Enters the path and its ancestors, stopping short of the root, which gets no entry.
  for (std::filesystem::path at = path; !at.empty() && at != at.root_path(); at = at.parent_path()) {
    live_[Key(at)] = {Kind::Directory, 0};
    durable_[Key(at)] = {Kind::Directory, 0};
  }
}

void RecordingFileSystem::PutSymlink(const std::filesystem::path& path) {
  PutDirectory(path.parent_path());
  live_[Key(path)] = {Kind::Symlink, 0};
  durable_[Key(path)] = {Kind::Symlink, 0};
}

std::optional<std::string> RecordingFileSystem::Get(const std::filesystem::path& path) const {
  const auto it = live_.find(Key(path));
  if (it == live_.end() || it->second.kind != Kind::Regular) return std::nullopt;
  return inodes_[it->second.inode].data;
}

std::map<std::string, std::string> RecordingFileSystem::Files() const {
  std::map<std::string, std::string> out;
  for (const auto& [key, node] : live_) {
    if (node.kind == Kind::Regular) out[key] = inodes_[node.inode].data;
  }
  return out;
}

void RecordingFileSystem::FailNext(Op op, std::string pathPart) { failNext_ = {op, std::move(pathPart)}; }

bool RecordingFileSystem::Begin(Op op, const std::string& path, std::string& error) {
  // With cutAt_ at 3, three operations are recorded and the fourth finds the power off. It stays
  // off, and refused operations are not added to events_.
  if (!powerCut_ && cutAt_ && events_.size() >= *cutAt_) powerCut_ = true;
  if (powerCut_) {
    error = "the power is off";
    return false;
  }
  // Recorded before the simulated failure, so a failing operation still counts towards the cut.
  events_.push_back({op, path});
  // The failure fires once, on the first operation of that kind whose path contains the given
  // text.
  if (failNext_ && failNext_->first == op && path.find(failNext_->second) != std::string::npos) {
    failNext_.reset();
    error = "simulated failure on " + path;
    return false;
  }
  return true;
}

void RecordingFileSystem::Apply(Entries& entries, const Change& change) {
  switch (change.what) {
    case Change::Link:
      entries[change.path] = change.node;
      break;
    case Change::Move: {
      const auto it = entries.find(change.path);
      // The source may be missing when its own link has not become durable; the move then has
      // nothing to carry.
      if (it == entries.end()) break;
      const Node node = it->second;
      entries.erase(it);
      entries[change.to] = node;
      break;
    }
    case Change::Unlink:
      entries.erase(change.path);
      break;
  }
}

std::shared_ptr<RecordingFileSystem> RecordingFileSystem::AfterPowerLoss(std::size_t extraChanges) const {
  Entries entries = durable_;
  // Unsynced changes survive as a prefix of the log: with three waiting, 0 keeps none, 1 keeps the
  // oldest and 5 is capped at three.
  const std::size_t upTo = std::min(log_.size(), extraChanges);
  for (std::size_t i = 0; i < upTo; ++i) Apply(entries, log_[i]);
  auto after = std::make_shared<RecordingFileSystem>();
  after->strict_ = strict_;
  // An entry whose folder did not last is gone with it.
  auto reachable = [&](const std::string& key) {
    for (std::string at = Parent(key); !at.empty() && at != "/" && at != "."; at = Parent(at)) {
      const auto it = entries.find(at);
      if (it == entries.end() || it->second.kind != Kind::Directory) return false;
    }
    return true;
  };
  for (const auto& [key, node] : entries) {
    if (!reachable(key)) continue;
    if (node.kind == Kind::Regular) {
      const Inode& inode = inodes_[node.inode];
      // The file comes back with its flushed bytes, not the latest ones, so a name that lasted can
      // hold empty content.
      after->Put(key, inode.flushed, inode.mode);
    } else if (node.kind == Kind::Directory) {
      after->PutDirectory(key);
    } else {
      after->PutSymlink(key);
    }
  }
  return after;
}

std::shared_ptr<RecordingFileSystem> RecordingFileSystem::Copy() const {
  // Put makes the live state durable in the copy; events, waiting changes and planned failures are
  // not carried over.
  auto copy = std::make_shared<RecordingFileSystem>();
  copy->strict_ = strict_;
  for (const auto& [key, node] : live_) {
    if (node.kind == Kind::Regular) {
      copy->Put(key, inodes_[node.inode].data, inodes_[node.inode].mode);
    } else if (node.kind == Kind::Directory) {
      copy->PutDirectory(key);
    } else {
      copy->PutSymlink(key);
    }
  }
  return copy;
}

FileSystem::Status RecordingFileSystem::Stat(const std::filesystem::path& path) {
  const auto it = live_.find(Key(path));
  if (it == live_.end()) return {};
  Status status{it->second.kind, 0, 0};
  if (it->second.kind == Kind::Regular) {
    status.size = inodes_[it->second.inode].data.size();
    status.mode = inodes_[it->second.inode].mode;
  }
  return status;
}

bool RecordingFileSystem::Read(const std::filesystem::path& path, std::size_t limit, std::string& out,
                               std::string& error) {
  // Reads fail without power but record no event, so they do not shift the point of a cut.
  if (powerCut_) {
    error = "the power is off";
    return false;
  }
  const auto it = live_.find(Key(path));
  if (it == live_.end()) {
    error = "cannot open " + path.string() + ": No such file or directory";
    return false;
  }
  if (it->second.kind != Kind::Regular) {
    error = path.string() + " is not a regular file";
    return false;
  }
  if ((inodes_[it->second.inode].mode & 0444) == 0) {
    error = "cannot open " + path.string() + ": Permission denied";
    return false;
  }
  const std::string& data = inodes_[it->second.inode].data;
  if (data.size() > limit) {
    error = path.string() + " is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  out = data;
  return true;
}

bool RecordingFileSystem::Write(const std::filesystem::path& path, std::string_view bytes,
                                std::optional<unsigned> mode, bool flush, std::string& error) {
  const std::string key = Key(path);
  // A flushed write counts as two operations, Write and then Flush, so a cut or failure can fall
  // between them and leave the new data live but unflushed.
  if (!Begin(Op::Write, key, error)) return false;
  const auto parent = live_.find(Parent(key));
  if (parent == live_.end() || parent->second.kind != Kind::Directory) {
    error = "cannot create " + key + ": No such file or directory";
    return false;
  }
  const auto it = live_.find(key);
  if (it != live_.end() && it->second.kind != Kind::Regular) {
    error = "cannot create " + key + ": not a regular file";
    return false;
  }
  if (it == live_.end()) {
    // A new file starts with nothing flushed, and its name waits in log_: flushing the content
    // does not make the entry durable.
    inodes_.push_back({});
    const Node node{Kind::Regular, inodes_.size() - 1};
    live_[key] = node;
    log_.push_back({Change::Link, key, {}, node});
  } else {
    // Truncated in place: what was on disk may be gone already.
    inodes_[it->second.inode].flushed.clear();
  }
  // Looked up here because the push_back above may have moved the inodes.
  Inode& inode = inodes_[live_[key].inode];
  inode.data.assign(bytes);
  if (mode) inode.mode = *mode;
  if (flush) {
    if (!Begin(Op::Flush, key, error)) return false;
    inode.flushed = inode.data;
  }
  return true;
}

bool RecordingFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                                 std::string& error) {
  const std::string a = Key(from), b = Key(to);
  if (!Begin(Op::Rename, a, error)) return false;
  const auto it = live_.find(a);
  if (it == live_.end()) {
    error = "cannot rename " + a + ": No such file or directory";
    return false;
  }
  const auto target = live_.find(b);
  if (target != live_.end() && target->second.kind == Kind::Directory) {
    error = "cannot rename " + a + ": Is a directory";
    return false;
  }
  // Copied out first, since erasing the entry invalidates the iterator. A file at the target is
  // replaced, but its inode stays in inodes_ for a durable_ entry that may still name it.
  const Node node = it->second;
  live_.erase(it);
  live_[b] = node;
  log_.push_back({Change::Move, a, b, node});
  return true;
}

bool RecordingFileSystem::SyncDirectory(const std::filesystem::path& directory, std::string& error) {
  const std::string dir = Key(directory);
  if (!Begin(Op::SyncDirectory, dir, error)) return false;
  if (!strict_) {
    // Every directory change so far is now on disk (a journal commits them in order).
    for (const Change& change : log_) Apply(durable_, change);
    log_.clear();
    return true;
  }
  // Only this directory's changes, in order.
  std::vector<Change> rest;
  // Changes of other folders stay in log_ in their old order, so a later sync applies them as they
  // happened.
  for (const Change& change : log_) {
    if (Parent(change.path) == dir) {
      Apply(durable_, change);
    } else {
      rest.push_back(change);
    }
  }
  log_ = std::move(rest);
  return true;
}

bool RecordingFileSystem::Remove(const std::filesystem::path& path, std::string& error) {
  const std::string key = Key(path);
  const auto it = live_.find(key);
  // Removing what is not there succeeds without an event while the power is on.
  if (it == live_.end()) return !powerCut_;
  if (!Begin(Op::Remove, key, error)) return false;
  if (it->second.kind == Kind::Directory) {
    error = "cannot remove " + key + ": Is a directory";
    return false;
  }
  live_.erase(it);
  log_.push_back({Change::Unlink, key, {}, {}});
  return true;
}

bool RecordingFileSystem::CreateDirectories(const std::filesystem::path& path, std::string& error) {
  if (powerCut_) {
    error = "the power is off";
    return false;
  }
  // The whole path is checked before anything is made, so a file in the way leaves no half-built
  // chain.
  for (std::filesystem::path at = path; !at.empty() && at != at.root_path(); at = at.parent_path()) {
    const auto it = live_.find(Key(at));
    if (it != live_.end() && it->second.kind != Kind::Directory) {
      error = "cannot create directory " + Key(path) + ": File exists";
      return false;
    }
  }
  if (!strict_) {
    // Directories are made once, long before any save: taken as durable at once.
    PutDirectory(path);
    return true;
  }
  // Each new one is an entry of its parent, durable once the parent is flushed.
  std::vector<std::string> created;
  for (std::filesystem::path at = path; !at.empty() && at != at.root_path(); at = at.parent_path()) {
    if (live_.find(Key(at)) == live_.end()) created.push_back(Key(at));
  }
  // Collected from the deepest up and linked in reverse: with /a present, /a/b/c logs /a/b first,
  // so a prefix of the log does not hold a new folder without its parent.
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    const Node node{Kind::Directory, 0};
    live_[*it] = node;
    log_.push_back({Change::Link, *it, {}, node});
  }
  return true;
}

std::vector<std::string> RecordingFileSystem::List(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  const std::string dir = Key(directory);
  for (const auto& [key, node] : live_) {
    // Takes direct children only. A root is its own parent path, so the second test keeps it from
    // listing itself.
    if (Parent(key) == dir && key != dir) names.push_back(std::filesystem::path(key).filename().string());
  }
  return names;
}

}  // namespace mf::testing

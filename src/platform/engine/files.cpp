/*
 * Replaces save files by writing a temporary sibling and renaming it into place, and sets damaged
 * data aside in numbered copies. A save runs in a fixed order: look at the target, write and flush
 * the temporary, shift the current file to the backup name, rename the temporary over it, flush
 * the directory. Nothing is remembered between calls; the sibling names on disk are the only
 * state, so the copy numbers are worked out afresh from a directory listing each time. Two helpers
 * at the end run the same work on the real disk.
 */
#include "platform/engine/files.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace mf::files {
namespace {

// Appends to the last part as text, adding no separator and keeping the extension: "data/a.json"
// with ".old" gives "data/a.json.old". The result stays in the same directory, so a rename between
// the two names never crosses file systems.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += std::string(suffix);
  return out;
}

// A bare "a.json" has an empty parent path; "." stands in for it, so listing and flushing get a
// real directory.
std::filesystem::path Directory(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The numbers N of the NAME.bad.N copies beside `path`, ascending.
std::vector<unsigned> BadNumbers(FileSystem& fs, const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".bad.";
  std::vector<unsigned> numbers;
  for (const std::string& name : fs.List(Directory(path))) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    unsigned n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole tail must be a number that fits: "a.json.bad.12" gives 12, while "a.json.bad.12x"
    // or an overflowing number is passed over and so is never pruned.
    if (ec == std::errc{} && end == last) numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::filesystem::path BadPath(const std::filesystem::path& path, unsigned n) {
  return WithSuffix(path, ".bad." + std::to_string(n));
}

// The path the next copy goes to, and the numbers to remove once it is there.
std::filesystem::path NextBad(FileSystem& fs, const std::filesystem::path& path,
                              std::vector<unsigned>& prune) {
  const std::vector<unsigned> numbers = BadNumbers(fs, path);
  // One past the highest number, so gaps are not filled and a higher number is a newer copy.
  const unsigned next = numbers.empty() ? 1 : numbers.back() + 1;
  // Keep the newest kBadCopiesKept - 1 old copies beside the new one.
  const std::size_t keep = kBadCopiesKept - 1;
  // With copies 3 to 7 on disk, the next is 8 and only 3 is listed for removal, leaving 4 to 8.
  if (numbers.size() > keep) prune.assign(numbers.begin(), numbers.end() - static_cast<long>(keep));
  return BadPath(path, next);
}

// A removal that fails is not reported: the copy is still on disk, so a later call lists it again.
void Prune(FileSystem& fs, const std::filesystem::path& path, const std::vector<unsigned>& prune) {
  std::string ignored;
  for (unsigned n : prune) fs.Remove(BadPath(path, n), ignored);
}

}  // namespace

std::filesystem::path OldPath(const std::filesystem::path& path) { return WithSuffix(path, ".old"); }

std::filesystem::path TempPath(const std::filesystem::path& path) { return WithSuffix(path, ".tmp"); }

bool Exists(FileSystem& fs, const std::filesystem::path& path) {
  return fs.Stat(path).kind == FileSystem::Kind::Regular;
}

const char* KindName(FileSystem::Kind kind) {
  switch (kind) {
    case FileSystem::Kind::Missing: return "missing";
    case FileSystem::Kind::Regular: return "a file";
    case FileSystem::Kind::Directory: return "a directory";
    case FileSystem::Kind::Symlink: return "a symbolic link";
    case FileSystem::Kind::Other: return "not a regular file";
  }
  return "not a regular file";
}

// Kind::Other also covers a failed Stat, so a path whose state is unknown is refused too.
bool CheckWritable(FileSystem& fs, const std::filesystem::path& path, std::string& error) {
  const FileSystem::Kind kind = fs.Stat(path).kind;
  if (kind == FileSystem::Kind::Missing || kind == FileSystem::Kind::Regular) return true;
  error = path.filename().string() + " is " + KindName(kind) + ", not a save file; it is left alone";
  return false;
}

bool WriteTemporary(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes,
                    std::string& error) {
  return WriteTemporary(fs, path, fs.Stat(path), bytes, error);
}

bool WriteTemporary(FileSystem& fs, const std::filesystem::path& path, const FileSystem::Status& current,
                    std::string_view bytes, std::string& error) {
  const std::filesystem::path temp = TempPath(path);
  std::optional<unsigned> mode;
  // For a new file `mode` stays empty and the default permissions apply.
  if (current.kind == FileSystem::Kind::Regular) mode = current.mode;
  // The write does not follow a link nor open a directory there: something that is not a
  // file where the temporary goes (not made by a save) makes it fail and stays as it is.
  if (!fs.Write(temp, bytes, mode, /*flush=*/true, error)) {
    // Only a regular file is cleared away; a directory or link that made the write fail is kept.
    if (fs.Stat(temp).kind == FileSystem::Kind::Regular) {
      std::string ignored;
      fs.Remove(temp, ignored);
    }
    return false;
  }
  return true;
}

// Expects NAME.tmp to be written already. Between the two renames nothing is at NAME: the previous
// bytes are at NAME.old and the new ones at NAME.tmp.
bool Install(FileSystem& fs, const std::filesystem::path& path, std::string& error, bool keepTemporary) {
  const std::filesystem::path temp = TempPath(path);
  const std::filesystem::path old = OldPath(path);
  std::string ignored;
  bool keptOld = false;
  if (fs.Stat(path).kind == FileSystem::Kind::Regular) {
    const FileSystem::Kind oldKind = fs.Stat(old).kind;
    // A stray directory at NAME.old only costs the backup generation, not the save.
    if (oldKind == FileSystem::Kind::Missing || oldKind == FileSystem::Kind::Regular) {
      if (!fs.Rename(path, old, error)) {
        if (!keepTemporary) fs.Remove(temp, ignored);
        return false;
      }
      keptOld = true;
    }
  }
  if (!fs.Rename(temp, path, error)) {
    // Undoes the first rename. Its result goes to `ignored`, so `error` keeps the reason the
    // second one failed.
    if (keptOld) fs.Rename(old, path, ignored);
    if (!keepTemporary) fs.Remove(temp, ignored);
    return false;
  }
  return true;
}

bool Replace(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes,
             std::string& error) {
  // One Stat serves the kind check, the choice to create directories and the permissions of the
  // temporary.
  const FileSystem::Status current = fs.Stat(path);
  if (current.kind != FileSystem::Kind::Missing && current.kind != FileSystem::Kind::Regular) {
    error = path.filename().string() + " is " + KindName(current.kind) + ", not a save file; it is left alone";
    return false;
  }
  const std::filesystem::path directory = Directory(path);
  // A file already there means its directory is too.
  if (current.kind == FileSystem::Kind::Missing && !fs.CreateDirectories(directory, error)) return false;
  // The bytes are flushed before Install renames them, or a power loss could leave NAME pointing
  // at incomplete data.
  if (!WriteTemporary(fs, path, current, bytes, error)) return false;
  if (!Install(fs, path, error)) return false;
  return fs.SyncDirectory(directory, error);
}

std::optional<std::filesystem::path> KeepAside(FileSystem& fs, const std::filesystem::path& path,
                                               std::string& error) {
  std::vector<unsigned> prune;
  const std::filesystem::path bad = NextBad(fs, path, prune);
  // Pruning waits for this rename, so a failed move costs no older copy.
  if (!fs.Rename(path, bad, error)) return std::nullopt;
  std::string ignored;
  fs.SyncDirectory(Directory(path), ignored);
  Prune(fs, path, prune);
  return bad;
}

std::optional<std::filesystem::path> KeepCopy(FileSystem& fs, const std::filesystem::path& path,
                                              std::string_view bytes, std::string& error) {
  std::vector<unsigned> prune;
  // A directory that does not exist yet lists as empty, giving number 1.
  const std::filesystem::path bad = NextBad(fs, path, prune);
  if (!fs.CreateDirectories(Directory(path), error)) return std::nullopt;
  if (!fs.Write(bad, bytes, std::nullopt, /*flush=*/true, error)) {
    std::string ignored;
    // A partial copy would otherwise count as a generation and push out a complete one.
    fs.Remove(bad, ignored);
    return std::nullopt;
  }
  Prune(fs, path, prune);
  return bad;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error) {
  DiskFileSystem disk;
  std::string bytes, why;
  // `why` takes the reason first because `error` may be null; the caller's string is touched only
  // on failure.
  if (!disk.Read(path, kSizeLimit, bytes, why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  return bytes;
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  DiskFileSystem disk;
  std::string why;
  if (Replace(disk, path, bytes, why)) return true;
  if (error) *error = why;
  return false;
}

}  // namespace mf::files

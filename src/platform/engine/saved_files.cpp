#include "platform/engine/saved_files.h"

#include <set>
#include <sstream>

#include "platform/engine/checksum.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace mf {
namespace {

constexpr std::string_view kJournalHeader = "marrowfen saves journal 1\n";

std::filesystem::path Directory(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A journal line names a file under the data directory: relative, without "..".
bool SafeRelative(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute()) return false;
  for (const auto& part : relative) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

}  // namespace

SavedFiles::SavedFiles(FileSystem& fs, std::filesystem::path dataDirectory, Log& log)
    : fs_(fs), dataDirectory_(std::move(dataDirectory)), log_(log) {
  Recover();
}

std::string SavedFiles::ShownName(const std::filesystem::path& path) const {
  const std::filesystem::path relative = path.lexically_relative(dataDirectory_);
  if (relative.empty() || *relative.begin() == "..") return path.filename().string();
  return relative.generic_string();
}

void SavedFiles::Fail(const std::string& line) {
  ++failures_;
  lastFailure_ = line;
  log_.Error(line);
}

std::string SavedFiles::ReadOne(const std::filesystem::path& path, const Reader& read,
                                std::string& bytes) {
  std::string error;
  if (!fs_.Read(path, files::kSizeLimit, bytes, error)) return error;
  return read(bytes);
}

SavedFiles::Outcome SavedFiles::Load(const std::filesystem::path& path, std::string_view what,
                                     const Reader& read) {
  State& state = states_[path];
  state = State{};
  const std::string shown = ShownName(path);
  const std::string subject = shown + ": " + std::string(what);
  std::string ignored;

  // A temporary left by an interrupted save holds nothing the file does not.
  if (fs_.Stat(files::TempPath(path)).kind == FileSystem::Kind::Regular) {
    fs_.Remove(files::TempPath(path), ignored);
  }

  const FileSystem::Kind kind = fs_.Stat(path).kind;
  if (kind != FileSystem::Kind::Missing && kind != FileSystem::Kind::Regular) {
    state.refused = true;
    Fail(subject + " cannot be read: " + shown + " is " + files::KindName(kind) +
         ", not a save file; it is left alone and nothing is saved there");
    return Outcome::Refused;
  }

  std::string line;  // the error line, when there is one
  if (kind == FileSystem::Kind::Regular) {
    std::string bytes;
    const std::string problem = ReadOne(path, read, bytes);
    if (problem.empty()) {
      state.onDisk = std::move(bytes);
      return Outcome::Read;
    }
    std::string error;
    const auto aside = files::KeepAside(fs_, path, error);
    if (!aside) {
      // Writing over it would lose it: it stays, and so does every later save's old file.
      state.refused = true;
      line = subject + " cannot be read (" + problem + ") and cannot be kept aside (" + error +
             "); it is left untouched and not saved over";
    } else {
      line = subject + " cannot be read (" + problem + "); kept aside as " +
             aside->filename().string();
    }
  }

  // The previous save, when the file is damaged or a crash came between the two renames.
  const std::filesystem::path old = files::OldPath(path);
  const FileSystem::Kind oldKind = fs_.Stat(old).kind;
  Outcome outcome = Outcome::Missing;
  if (oldKind == FileSystem::Kind::Regular) {
    std::string bytes;
    const std::string problem = ReadOne(old, read, bytes);
    if (problem.empty()) {
      if (line.empty()) {
        log_.Info(shown + " is missing; " + std::string(what) + " is read from " +
                  old.filename().string());
      } else {
        line += "; read from " + old.filename().string();
      }
      outcome = Outcome::Read;
    } else {
      std::string error;
      const auto aside = files::KeepAside(fs_, old, error);
      line += (line.empty() ? subject + " cannot be read: " + shown + " is missing and" : std::string(";")) +
              " the previous save " + old.filename().string() + " cannot be read (" + problem + ")" +
              (aside ? "; kept aside as " + aside->filename().string() : "");
      outcome = Outcome::Lost;
    }
  } else if (kind == FileSystem::Kind::Regular) {
    line += "; there is no previous save";
    outcome = Outcome::Lost;
  }
  if (state.refused) outcome = Outcome::Refused;
  if (!line.empty()) {
    if (state.refused) {
      Fail(line);
    } else {
      log_.Error(line);
    }
  }
  return outcome;
}

bool SavedFiles::Save(const std::filesystem::path& path, std::string_view what, std::string bytes) {
  State& state = states_[path];
  if (state.refused) return false;  // reported when it was found
  if (state.onDisk && *state.onDisk == bytes) {
    const FileSystem::Status status = fs_.Stat(path);
    if (status.kind == FileSystem::Kind::Regular && status.size == bytes.size()) return true;
  }
  if (batchDepth_ > 0) {
    for (Pending& p : pending_) {
      if (p.path == path) {
        p.bytes = std::move(bytes);
        return true;
      }
    }
    pending_.push_back({path, std::string(what), std::move(bytes)});
    return true;
  }
  std::string error;
  if (!files::Replace(fs_, path, bytes, error)) {
    state.onDisk.reset();
    // Something that is not a file there is said once, not at every save.
    std::string refusal;
    state.refused = !files::CheckWritable(fs_, path, refusal);
    Fail(ShownName(path) + ": " + std::string(what) + " cannot be saved (" + error + ")");
    return false;
  }
  state.onDisk = std::move(bytes);
  return true;
}

bool SavedFiles::HasTrace(const std::filesystem::path& path) {
  return fs_.Stat(path).kind != FileSystem::Kind::Missing ||
         fs_.Stat(files::OldPath(path)).kind != FileSystem::Kind::Missing;
}

bool SavedFiles::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
  std::vector<Pending> batch = std::move(pending_);
  pending_.clear();
  if (batch.empty()) return true;
  if (batch.size() == 1) {
    Pending& only = batch.front();
    return Save(only.path, only.what, std::move(only.bytes));
  }
  return Commit(batch);
}

bool SavedFiles::Commit(std::vector<Pending>& batch) {
  std::string error;
  std::string ignored;
  auto fail = [&](const Pending* at, std::size_t written) {
    for (std::size_t i = 0; i < written; ++i) fs_.Remove(files::TempPath(batch[i].path), ignored);
    for (const Pending& p : batch) states_[p.path].onDisk.reset();
    Fail((at ? ShownName(at->path) + ": " + at->what : std::string("saves")) + " cannot be saved (" +
         error + "); nothing of this save was written");
    return false;
  };

  // 1. Every new file beside its old one, flushed.
  std::string journal(kJournalHeader);
  std::set<std::filesystem::path> directories{dataDirectory_};
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const Pending& p = batch[i];
    if (!files::CheckWritable(fs_, p.path, error)) {
      states_[p.path].refused = true;
      return fail(&p, i);
    }
    if (!fs_.CreateDirectories(Directory(p.path), error) ||
        !files::WriteTemporary(fs_, p.path, p.bytes, error)) {
      return fail(&p, i);
    }
    journal += p.path.lexically_relative(dataDirectory_).generic_string() + "\n";
    directories.insert(Directory(p.path));
  }
  // 2. The commit point: once the journal is on disk, the next start finishes the renames.
  journal += "end " + ChecksumText(journal) + "\n";
  const std::filesystem::path journalPath = dataDirectory_ / kJournalName;
  if (!files::WriteTemporary(fs_, journalPath, journal, error) ||
      !fs_.Rename(files::TempPath(journalPath), journalPath, error) ||
      !fs_.SyncDirectory(dataDirectory_, error)) {
    fs_.Remove(files::TempPath(journalPath), ignored);
    fs_.Remove(journalPath, ignored);
    return fail(nullptr, batch.size());
  }
  // 3. The renames; a failure here is finished by the next start.
  bool ok = true;
  for (Pending& p : batch) {
    if (!files::Install(fs_, p.path, error, /*keepTemporary=*/true)) {
      ok = false;
      states_[p.path].onDisk.reset();
      Fail(ShownName(p.path) + ": " + p.what + " cannot be saved (" + error + ")");
      continue;
    }
    states_[p.path].onDisk = std::move(p.bytes);
  }
  for (const auto& directory : directories) {
    if (!fs_.SyncDirectory(directory, error)) {
      ok = false;
      Fail("saves cannot be flushed to disk (" + error + ")");
    }
  }
  // 4. Done: the journal goes, durably, before anything else may write a temporary file.
  if (ok) {
    fs_.Remove(journalPath, ignored);
    fs_.SyncDirectory(dataDirectory_, ignored);
  }
  return ok;
}

void SavedFiles::Recover() {
  const std::filesystem::path journalPath = dataDirectory_ / kJournalName;
  std::string ignored;
  fs_.Remove(files::TempPath(journalPath), ignored);
  const FileSystem::Kind kind = fs_.Stat(journalPath).kind;
  if (kind == FileSystem::Kind::Missing) return;
  if (kind != FileSystem::Kind::Regular) {
    log_.Error(std::string(kJournalName) + " is " + files::KindName(kind) + "; it is left alone");
    return;
  }
  std::string text;
  std::string error;
  std::vector<std::filesystem::path> targets;
  bool valid = fs_.Read(journalPath, files::kSizeLimit, text, error) &&
               text.compare(0, kJournalHeader.size(), kJournalHeader) == 0;
  if (valid) {
    const std::size_t endAt = text.rfind("end ");
    valid = endAt != std::string::npos &&
            text.substr(endAt) == "end " + ChecksumText(std::string_view(text).substr(0, endAt)) + "\n";
    std::istringstream lines(text.substr(kJournalHeader.size(), valid ? endAt - kJournalHeader.size() : 0));
    std::string line;
    while (valid && std::getline(lines, line)) {
      const std::filesystem::path relative(line);
      if (!SafeRelative(relative)) valid = false;
      targets.push_back(dataDirectory_ / relative);
    }
  }
  if (!valid) {
    // Not written by a commit (those are complete before they are renamed into place).
    log_.Error(std::string(kJournalName) + " is damaged; it is removed and no save is finished from it");
    fs_.Remove(journalPath, ignored);
    fs_.SyncDirectory(dataDirectory_, ignored);
    return;
  }
  std::set<std::filesystem::path> directories{dataDirectory_};
  for (const auto& target : targets) {
    // A temporary still there was flushed before the journal: put it in place.
    if (fs_.Stat(files::TempPath(target)).kind != FileSystem::Kind::Regular) continue;
    if (!files::Install(fs_, target, error)) {
      log_.Error(ShownName(target) + ": an interrupted save cannot be finished (" + error + ")");
    }
    directories.insert(Directory(target));
  }
  for (const auto& directory : directories) fs_.SyncDirectory(directory, ignored);
  fs_.Remove(journalPath, ignored);
  fs_.SyncDirectory(dataDirectory_, ignored);
  log_.Info("an interrupted save was finished");
}

}  // namespace mf

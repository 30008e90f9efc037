#include "platform/engine/saved_files.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "platform/engine/checksum.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace mf {
namespace {

constexpr std::string_view kJournalHeader = "marrowfen saves journal 1\n";
constexpr std::size_t kUntakenKept = 100;

std::filesystem::path Key(const std::filesystem::path& path) { return path.lexically_normal(); }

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

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

SavedFiles::SavedFiles(FileSystem& fs, std::filesystem::path dataDirectory, Log& log)
    : fs_(fs), dataDirectory_(Key(std::move(dataDirectory))), log_(log) {
  Recover();
  CheckManifest();
}

std::string SavedFiles::ShownName(const std::filesystem::path& path) const {
  const std::filesystem::path relative = Key(path).lexically_relative(dataDirectory_);
  if (relative.empty() || *relative.begin() == "..") return path.filename().string();
  return relative.generic_string();
}

bool SavedFiles::Under(const std::filesystem::path& path) const {
  const std::filesystem::path relative = Key(path).lexically_relative(dataDirectory_);
  return !relative.empty() && *relative.begin() != ".." && SafeRelative(relative);
}

std::string SavedFiles::Relative(const std::filesystem::path& path) const {
  return Key(path).lexically_relative(dataDirectory_).generic_string();
}

void SavedFiles::Fail(const std::string& line) {
  ++failures_;
  lastFailure_ = line;
  log_.Error(line);
  if (untaken_.size() >= kUntakenKept) untaken_.erase(untaken_.begin());
  untaken_.push_back(line);
  if (listener_) listener_(line);
}

std::vector<std::string> SavedFiles::TakeFailures() { return std::exchange(untaken_, {}); }

std::string SavedFiles::Refusal(const std::filesystem::path& path) {
  const State& state = states_[path];
  if (!state.refusal.empty()) return state.refusal;
  // The folders between the data directory and the file: a link there would lead the save
  // somewhere else, so it is refused like a link in the file's place.
  const std::filesystem::path relative = path.lexically_relative(dataDirectory_);
  if (!relative.empty() && *relative.begin() != "..") {
    std::filesystem::path at = dataDirectory_;
    auto part = relative.begin();
    for (auto last = std::prev(relative.end()); part != last; ++part) {
      at /= *part;
      const FileSystem::Kind kind = fs_.Stat(at).kind;
      if (kind == FileSystem::Kind::Missing) break;
      if (kind != FileSystem::Kind::Directory) {
        return ShownName(at) + " is " + files::KindName(kind) + ", not a folder of the saves; it is left alone";
      }
    }
  }
  const FileSystem::Kind kind = fs_.Stat(path).kind;
  if (kind == FileSystem::Kind::Missing || kind == FileSystem::Kind::Regular) return {};
  return ShownName(path) + " is " + files::KindName(kind) + ", not a save file; it is left alone";
}

SavedFiles::Found SavedFiles::Examine(const std::filesystem::path& path, std::string& bytes, std::string& why) {
  why = Refusal(path);
  if (!why.empty()) return Found::Refused;
  const FileSystem::Status status = fs_.Stat(path);
  if (status.kind == FileSystem::Kind::Missing) return Found::Missing;
  if (fs_.Read(path, files::kSizeLimit, bytes, why)) return Found::Good;
  // Too large is the content's fault; anything else (permission, an I/O error) is not.
  return fs_.Stat(path).size > files::kSizeLimit ? Found::Damaged : Found::Unreadable;
}

std::string SavedFiles::ReadOne(const std::filesystem::path& path, const Reader& read,
                                std::string& bytes) {
  std::string error;
  if (!fs_.Read(path, files::kSizeLimit, bytes, error)) return error;
  return read(bytes);
}

SavedFiles::Outcome SavedFiles::Load(const std::filesystem::path& rawPath, std::string_view what,
                                     const Reader& read) {
  const std::filesystem::path path = Key(rawPath);
  State& state = states_[path];
  state.onDisk.reset();
  const bool lost = std::exchange(state.lost, false);
  const std::string shown = ShownName(path);
  const std::string subject = shown + ": " + std::string(what);
  const std::filesystem::path old = files::OldPath(path);
  std::string ignored;

  std::string bytes, why;
  const Found found = Examine(path, bytes, why);
  if (found == Found::Refused || found == Found::Unreadable) {
    // Not damaged: left where it is, untouched, and never saved over in this run. A later
    // run that can read it finds everything as it was.
    if (found == Found::Unreadable) why = shown + " cannot be read (" + why + "); it is left untouched";
    state.refusal = why;
    std::string line = subject + " cannot be read: " + why + " and nothing is saved over it in this run";
    std::string oldBytes;
    if (Refusal(old).empty() && files::Exists(fs_, old) && ReadOne(old, read, oldBytes).empty()) {
      line += "; " + old.filename().string() + " is read instead";
    }
    Fail(line);
    return Outcome::Refused;
  }

  // A temporary left by an interrupted save holds nothing the file does not.
  if (fs_.Stat(files::TempPath(path)).kind == FileSystem::Kind::Regular) {
    fs_.Remove(files::TempPath(path), ignored);
  }

  std::string line;  // the error line, when there is one
  if (found == Found::Good || found == Found::Damaged || lost) {
    std::string problem = found == Found::Damaged ? why : std::string();
    if (lost) {
      problem = "it does not match " + std::string(SaveManifest::kFileName);
    } else if (found == Found::Good) {
      problem = read(bytes);
    }
    if (problem.empty()) {
      state.onDisk = std::move(bytes);
      return Outcome::Read;
    }
    if (found != Found::Missing) {
      std::string error;
      const auto aside = files::KeepAside(fs_, path, error);
      if (!aside) {
        // Writing over it would lose it: it stays, and so does every later save's old file.
        state.refusal = shown + " cannot be kept aside (" + error + ")";
        Fail(subject + " cannot be read (" + problem + ") and cannot be kept aside (" + error +
             "); it is left untouched and not saved over");
        return Outcome::Refused;
      }
      line = subject + " cannot be read (" + problem + "); kept aside as " + aside->filename().string();
    } else {
      line = subject + " cannot be read: " + shown + " is missing, and " + problem;
    }
  }
  if (lost) {
    // Its previous save belongs to another generation: reading it would mix them.
    log_.Error(line + "; no previous save of the same generation is left");
    return Outcome::Lost;
  }

  // The previous save, when the file is damaged or a crash came between the two renames.
  const FileSystem::Kind oldKind = fs_.Stat(old).kind;
  Outcome outcome = Outcome::Missing;
  if (oldKind == FileSystem::Kind::Regular) {
    std::string oldBytes;
    const std::string problem = ReadOne(old, read, oldBytes);
    if (problem.empty()) {
      if (line.empty()) {
        log_.Info(shown + " is missing; " + std::string(what) + " is read from " + old.filename().string());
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
  } else if (!line.empty()) {
    line += "; there is no previous save";
    outcome = Outcome::Lost;
  }
  if (!line.empty()) log_.Error(line);
  return outcome;
}

bool SavedFiles::Save(const std::filesystem::path& rawPath, std::string_view what, std::string bytes) {
  const std::filesystem::path path = Key(rawPath);
  State& state = states_[path];
  if (!state.onDisk && state.refusal.empty()) {
    // A file this run has not read: an unreadable one is not saved over either.
    const FileSystem::Status status = fs_.Stat(path);
    std::string existing, error;
    if (status.kind == FileSystem::Kind::Regular && Refusal(path).empty()) {
      if (fs_.Read(path, files::kSizeLimit, existing, error)) {
        state.onDisk = std::move(existing);
      } else if (status.size <= files::kSizeLimit) {
        state.refusal = ShownName(path) + " cannot be read (" + error + "); it is left untouched";
      }
    }
  }
  if (const std::string why = Refusal(path); !why.empty()) {
    Fail(ShownName(path) + ": " + std::string(what) + " cannot be saved (" + why + ")");
    if (batchDepth_ > 0) {
      // The batch cannot commit: what it holds waits in memory with this file's bytes.
      batchRefused_ = true;
      pending_.push_back({path, std::string(what), std::move(bytes)});
    }
    return false;
  }
  auto same = [&](const Pending& p) { return p.path == path; };
  if (auto it = std::find_if(pending_.begin(), pending_.end(), same); it != pending_.end()) {
    it->bytes = std::move(bytes);
  } else {
    pending_.push_back({path, std::string(what), std::move(bytes)});
  }
  if (batchDepth_ > 0) return true;
  return CommitPending();
}

bool SavedFiles::HasTrace(const std::filesystem::path& rawPath) {
  const std::filesystem::path path = Key(rawPath);
  return fs_.Stat(path).kind != FileSystem::Kind::Missing ||
         fs_.Stat(files::OldPath(path)).kind != FileSystem::Kind::Missing;
}

void SavedFiles::MoveInto(std::vector<Pending>& into, std::vector<Pending>& from) {
  for (Pending& p : from) {
    auto it = std::find_if(into.begin(), into.end(), [&](const Pending& i) { return i.path == p.path; });
    if (it != into.end()) {
      it->bytes = std::move(p.bytes);  // the newer bytes of the same file
    } else {
      into.push_back(std::move(p));
    }
  }
  from.clear();
}

bool SavedFiles::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
  if (std::exchange(batchRefused_, false)) {
    // Reported by the refusal itself; kept whole for the next attempt.
    MoveInto(kept_, pending_);
    return false;
  }
  return CommitPending();
}

bool SavedFiles::WriteKept() { return kept_.empty() || CommitPending(); }

bool SavedFiles::CommitPending() {
  // A save kept from a failed batch goes with the next one: nothing lands without it.
  const bool wasKeeping = !kept_.empty();
  std::vector<Pending> batch = std::move(kept_);
  kept_.clear();
  MoveInto(batch, pending_);
  // What a file holds already is not written again.
  std::erase_if(batch, [&](const Pending& p) {
    const State& state = states_[p.path];
    if (!state.onDisk || *state.onDisk != p.bytes) return false;
    const FileSystem::Status status = fs_.Stat(p.path);
    return status.kind == FileSystem::Kind::Regular && status.size == p.bytes.size();
  });
  if (batch.empty()) return true;
  std::string error;
  const Pending* refused = nullptr;
  for (const Pending& p : batch) {
    if (const std::string why = Refusal(p.path); !why.empty()) {
      error = why;
      refused = &p;
      break;
    }
  }
  bool committed = false;
  if (!refused && Commit(batch, error, committed)) return true;
  // Past its commit point a batch is finished by the next start; it is not kept.
  if (committed) return false;
  if (!refused && batch.size() == 1) refused = &batch.front();  // the one that failed
  if (!wasKeeping) {
    Fail((refused ? ShownName(refused->path) + ": " + refused->what : std::string("saves")) + " cannot be saved (" +
         error + "); nothing of this save was written, and nothing after it will be until it can be: "
         "the game keeps it for the next attempt");
  }
  kept_ = std::move(batch);
  return false;
}

bool SavedFiles::Commit(std::vector<Pending>& batch, std::string& error, bool& committed) {
  std::string ignored;
  const std::filesystem::path manifestPath = dataDirectory_ / SaveManifest::kFileName;
  const std::filesystem::path journalPath = dataDirectory_ / kJournalName;

  // The manifest as it will be: the batch's files changed, their current files becoming
  // their previous saves; every other file's previous save made a copy of it (a restamp),
  // so that undoing this batch later brings back one whole generation.
  SaveManifest next = manifest_;
  for (auto& [relative, entry] : next.entries) entry.changed = false;
  for (const Pending& p : batch) {
    const State& state = states_[p.path];
    ManifestEntry entry;
    entry.current = SaveStamp::Of(p.bytes);
    if (state.onDisk) entry.old = SaveStamp::Of(*state.onDisk);
    entry.changed = true;
    // Only files under the data directory are the player's saves.
    if (Under(p.path)) next.entries[Relative(p.path)] = std::move(entry);
  }
  // A file read in this run that no manifest named yet (an older build's) joins it.
  if (states_.size() > next.entries.size()) {  // every file named already is known to states_
    for (const auto& [path, state] : states_) {
      if (!state.onDisk || !Under(path)) continue;
      const std::string relative = Relative(path);
      if (next.entries.find(relative) == next.entries.end()) {
        next.entries.emplace(relative, ManifestEntry{SaveStamp::Of(*state.onDisk), std::nullopt, false});
      }
    }
  }
  std::vector<std::pair<std::filesystem::path, std::string>> restamps;
  for (auto& [relative, entry] : next.entries) {
    if (entry.changed || entry.old == entry.current) continue;
    const std::filesystem::path path = Key(dataDirectory_ / relative);
    const State& state = states_[path];
    if (state.onDisk && state.refusal.empty() && SaveStamp::Of(*state.onDisk) == entry.current) {
      restamps.emplace_back(path, *state.onDisk);
      entry.old = entry.current;
    }
  }

  // 1. Every new file beside its old one, flushed; so are the restamps and the manifest.
  std::vector<std::filesystem::path> temporaries;
  auto undo = [&] {
    for (const auto& temp : temporaries) fs_.Remove(temp, ignored);
    return false;
  };
  std::set<std::filesystem::path> folders{dataDirectory_};
  for (const Pending& p : batch) {
    const std::filesystem::path folder = Directory(p.path);
    if (fs_.Stat(folder).kind != FileSystem::Kind::Directory && !fs_.CreateDirectories(folder, error)) return undo();
    if (!files::WriteTemporary(fs_, p.path, p.bytes, error)) return undo();
    temporaries.push_back(files::TempPath(p.path));
    folders.insert(folder);
  }
  for (const auto& [path, bytes] : restamps) {
    const std::filesystem::path temp = files::TempPath(files::OldPath(path));
    if (!fs_.Write(temp, bytes, std::nullopt, /*flush=*/true, error)) return undo();
    temporaries.push_back(temp);
  }
  if (manifestUsable_) {
    if (!fs_.Write(files::TempPath(manifestPath), next.Render(), std::nullopt, /*flush=*/true, error)) return undo();
    temporaries.push_back(files::TempPath(manifestPath));
  }

  // 2. Their names durable before a journal names them: each temporary's folder and the
  //    folders above it. A lone save has no journal: its rename comes after the temporary's
  //    creation in the same folder, and the folders are flushed before the manifest names it.
  const bool journaled = batch.size() + restamps.size() > 1;
  std::set<std::filesystem::path> synced;
  for (std::filesystem::path folder : folders) {
    for (;;) {
      synced.insert(folder);
      const std::filesystem::path relative = folder.lexically_relative(dataDirectory_);
      if (relative.empty() || relative == "." || *relative.begin() == ".." || !folder.has_parent_path()) break;
      folder = folder.parent_path();
    }
  }
  // Deepest first, so a new folder is complete before its parent names it.
  auto syncFolders = [&](bool withDataDirectory) {
    for (auto it = synced.rbegin(); it != synced.rend(); ++it) {
      if ((withDataDirectory || *it != dataDirectory_) && !fs_.SyncDirectory(*it, error)) return false;
    }
    return true;
  };
  if (journaled && !syncFolders(true)) return undo();

  // 3. The commit point, when more than one rename must land: a journal naming them. Once
  //    it is on disk, the next start finishes the renames.
  if (journaled) {
    std::string journal(kJournalHeader);
    for (const Pending& p : batch) journal += "install " + Relative(p.path) + "\n";
    for (const auto& restamp : restamps) journal += "restamp " + Relative(restamp.first) + "\n";
    if (manifestUsable_) journal += "manifest\n";
    journal += "end " + ChecksumText(journal) + "\n";
    if (!files::WriteTemporary(fs_, journalPath, journal, error) ||
        !fs_.Rename(files::TempPath(journalPath), journalPath, error) || !fs_.SyncDirectory(dataDirectory_, error)) {
      fs_.Remove(files::TempPath(journalPath), ignored);
      fs_.Remove(journalPath, ignored);
      return undo();
    }
  }
  committed = journaled;

  // 4. The renames. Past the commit point a failure is finished by the next start.
  bool ok = true;
  for (Pending& p : batch) {
    if (!files::Install(fs_, p.path, error, /*keepTemporary=*/journaled)) {
      if (!journaled) return undo();
      ok = false;
      states_[p.path].onDisk.reset();
      Fail(ShownName(p.path) + ": " + p.what + " cannot be saved (" + error + ")");
      continue;
    }
    states_[p.path].onDisk = std::move(p.bytes);
  }
  for (const auto& restamp : restamps) {
    const std::filesystem::path old = files::OldPath(restamp.first);
    if (!fs_.Rename(files::TempPath(old), old, error)) {
      ok = false;
      Fail("saves: " + ShownName(old) + " cannot be renewed (" + error + ")");
    }
  }
  // The files' folders (and the folders above them) durable before the manifest says the
  // files are in place; the data directory's own flush comes last.
  if (!syncFolders(false)) {
    ok = false;
    Fail("saves cannot be flushed to disk (" + error + ")");
  }
  committed = true;
  if (manifestUsable_ && !fs_.Rename(files::TempPath(manifestPath), manifestPath, error)) {
    ok = false;
    Fail("saves: " + std::string(SaveManifest::kFileName) + " cannot be written (" + error + ")");
  }
  if (!fs_.SyncDirectory(dataDirectory_, error)) {
    ok = false;
    Fail("saves cannot be flushed to disk (" + error + ")");
  }
  manifest_ = std::move(next);
  // 5. Done: the journal goes, durably, before anything else may write a temporary file.
  // After a failure it stays, and the next start finishes what it names.
  if (journaled && ok) {
    fs_.Remove(journalPath, ignored);
    fs_.SyncDirectory(dataDirectory_, ignored);
  }
  return ok;
}

bool SavedFiles::WriteManifest(const SaveManifest& manifest, std::string& error) {
  if (!manifestUsable_) return true;
  const std::filesystem::path path = dataDirectory_ / SaveManifest::kFileName;
  if (!fs_.Write(files::TempPath(path), manifest.Render(), std::nullopt, /*flush=*/true, error) ||
      !fs_.Rename(files::TempPath(path), path, error) || !fs_.SyncDirectory(dataDirectory_, error)) {
    std::string ignored;
    fs_.Remove(files::TempPath(path), ignored);
    return false;
  }
  return true;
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
  std::vector<std::pair<std::string, std::filesystem::path>> steps;  // what, and the file
  bool valid = fs_.Read(journalPath, files::kSizeLimit, text, error) &&
               text.compare(0, kJournalHeader.size(), kJournalHeader) == 0;
  if (valid) {
    const std::size_t endAt = text.rfind("end ");
    valid = endAt != std::string::npos &&
            text.substr(endAt) == "end " + ChecksumText(std::string_view(text).substr(0, endAt)) + "\n";
    std::istringstream lines(text.substr(kJournalHeader.size(), valid ? endAt - kJournalHeader.size() : 0));
    std::string line;
    while (valid && std::getline(lines, line)) {
      if (line == "manifest") {
        steps.emplace_back("manifest", dataDirectory_ / SaveManifest::kFileName);
        continue;
      }
      std::string what = "install";
      for (const char* word : {"install ", "restamp "}) {
        if (line.rfind(word, 0) == 0) {
          what = std::string(word, 7);
          line.erase(0, 8);
        }
      }
      const std::filesystem::path relative(line);
      if (!SafeRelative(relative)) valid = false;
      steps.emplace_back(what, Key(dataDirectory_ / relative));
    }
  }
  if (!valid) {
    // Not written by a commit (those are complete before they are renamed into place).
    log_.Error(std::string(kJournalName) + " is damaged; it is removed and no save is finished from it");
    fs_.Remove(journalPath, ignored);
    fs_.SyncDirectory(dataDirectory_, ignored);
    return;
  }
  std::set<std::filesystem::path> folders{dataDirectory_};
  std::vector<std::filesystem::path> missing;  // files whose temporary was not there
  for (const auto& [what, target] : steps) {
    if (what == "restamp") {
      const std::filesystem::path old = files::OldPath(target);
      if (files::Exists(fs_, files::TempPath(old))) fs_.Rename(files::TempPath(old), old, ignored);
      continue;
    }
    if (!files::Exists(fs_, files::TempPath(target))) {
      if (what == "install") missing.push_back(target);
      continue;
    }
    // A temporary still there was flushed before the journal: put it in place.
    const bool done = what == "manifest" ? fs_.Rename(files::TempPath(target), target, error)
                                         : files::Install(fs_, target, error);
    if (!done) log_.Error(ShownName(target) + ": an interrupted save cannot be finished (" + error + ")");
    folders.insert(Directory(target));
  }
  for (const auto& folder : folders) fs_.SyncDirectory(folder, ignored);
  fs_.Remove(journalPath, ignored);
  fs_.SyncDirectory(dataDirectory_, ignored);

  // A file put in place before the crash matches the manifest; one whose temporary is gone
  // without that was not finished, and the manifest check sorts it out.
  std::string manifestText;
  std::optional<SaveManifest> manifest;
  if (fs_.Read(dataDirectory_ / SaveManifest::kFileName, files::kSizeLimit, manifestText, ignored)) {
    manifest = SaveManifest::Parse(manifestText, ignored);
  }
  std::vector<std::string> unfinished;
  for (const auto& target : missing) {
    std::string bytes;
    bool inPlace = false;
    if (manifest) {
      const auto entry = manifest->entries.find(Relative(target));
      inPlace = entry != manifest->entries.end() && fs_.Read(target, files::kSizeLimit, bytes, ignored) &&
                SaveStamp::Of(bytes) == entry->second.current;
    }
    if (!inPlace) unfinished.push_back(ShownName(files::TempPath(target)));
  }
  if (unfinished.empty()) {
    log_.Info("an interrupted save was finished");
  } else {
    log_.Error(std::string(kJournalName) + " names " + Join(unfinished) +
               ", which is missing: the interrupted save cannot be finished and is undone");
  }
}

void SavedFiles::FinishLoneSave() {
  // A lone save writes the new manifest beside the old one before it renames its file: a
  // crash after that rename leaves every file as the new manifest says. Then it is done.
  const std::filesystem::path path = dataDirectory_ / SaveManifest::kFileName;
  const std::filesystem::path temp = files::TempPath(path);
  std::string text, ignored;
  if (!files::Exists(fs_, temp) || !fs_.Read(temp, files::kSizeLimit, text, ignored)) return;
  const auto manifest = SaveManifest::Parse(text, ignored);
  if (!manifest) return;
  std::vector<std::filesystem::path> toInstall;
  for (const auto& [relative, entry] : manifest->entries) {
    const std::filesystem::path file = Key(dataDirectory_ / relative);
    std::string bytes, why;
    const Found found = Examine(file, bytes, why);
    if (found == Found::Good && SaveStamp::Of(bytes) == entry.current) continue;
    // Cut between its two renames: the new file is still the temporary.
    if (found == Found::Missing && Examine(files::TempPath(file), bytes, why) == Found::Good &&
        SaveStamp::Of(bytes) == entry.current) {
      toInstall.push_back(file);
      continue;
    }
    return;
  }
  for (const auto& file : toInstall) {
    if (!fs_.Rename(files::TempPath(file), file, ignored)) return;
    fs_.SyncDirectory(Directory(file), ignored);
  }
  if (fs_.Rename(temp, path, ignored) && fs_.SyncDirectory(dataDirectory_, ignored)) {
    log_.Info("an interrupted save was finished");
  }
}

void SavedFiles::CheckManifest() {
  const std::filesystem::path path = dataDirectory_ / SaveManifest::kFileName;
  std::string ignored;
  FinishLoneSave();
  if (files::Exists(fs_, files::TempPath(path))) fs_.Remove(files::TempPath(path), ignored);
  const FileSystem::Kind kind = fs_.Stat(path).kind;
  if (kind == FileSystem::Kind::Missing) return;  // a new player, or an older build's files
  const std::string name = SaveManifest::kFileName;
  if (kind != FileSystem::Kind::Regular) {
    manifestUsable_ = false;
    log_.Error(name + " is " + files::KindName(kind) + "; it is left alone, and the save files are read unchecked");
    return;
  }
  std::string text, error;
  std::optional<SaveManifest> parsed;
  if (!fs_.Read(path, files::kSizeLimit, text, error) || !(parsed = SaveManifest::Parse(text, error))) {
    log_.Error(name + " cannot be read (" + error + "); the save files are read unchecked and the next save writes it anew");
    return;
  }
  manifest_ = std::move(*parsed);

  // Every file against it.
  std::vector<std::string> damaged;
  for (const auto& [relative, entry] : manifest_.entries) {
    const std::filesystem::path file = Key(dataDirectory_ / relative);
    std::string bytes, why;
    const Found found = Examine(file, bytes, why);
    if (found == Found::Good && SaveStamp::Of(bytes) == entry.current) {
      states_[file].onDisk = std::move(bytes);
    } else if (found == Found::Unreadable) {
      states_[file].refusal = ShownName(file) + " cannot be read (" + why + "); it is left untouched";
    } else if (found != Found::Refused) {
      damaged.push_back(relative);
    }
  }

  // A damaged file whose previous save is a copy of the same save is put back alone; one
  // that the last save changed takes that whole save back with it.
  std::vector<std::string> undo;
  for (const std::string& relative : damaged) {
    const ManifestEntry& entry = manifest_.entries.at(relative);
    const std::filesystem::path file = Key(dataDirectory_ / relative);
    const std::filesystem::path old = files::OldPath(file);
    std::string bytes, oldBytes, why;
    const Found found = Examine(file, bytes, why);
    const bool oldGood = Examine(old, oldBytes, why) == Found::Good;
    if (oldGood && SaveStamp::Of(oldBytes) == entry.current) {
      std::string line = ShownName(file) + (found == Found::Missing ? " is missing" : " does not match " + name);
      if (found != Found::Missing) {
        const auto aside = files::KeepAside(fs_, file, error);
        if (aside) line += "; kept aside as " + aside->filename().string();
      }
      if (fs_.Stat(file).kind == FileSystem::Kind::Missing &&
          files::WriteTemporary(fs_, file, oldBytes, error) && fs_.Rename(files::TempPath(file), file, error) &&
          fs_.SyncDirectory(Directory(file), error)) {
        // Nothing is lost; a missing file is not damage either.
        const std::string said = line + "; put back from " + old.filename().string() + ", a copy of the same save";
        found == Found::Missing ? log_.Info(said) : log_.Error(said);
        states_[file].onDisk = std::move(oldBytes);
      } else {
        states_[file].lost = true;
      }
      continue;
    }
    const bool fileIsPrevious = entry.old ? found == Found::Good && SaveStamp::Of(bytes) == *entry.old
                                          : found == Found::Missing;
    if (entry.changed && (fileIsPrevious || (oldGood && entry.old && SaveStamp::Of(oldBytes) == *entry.old))) {
      undo.push_back(relative);
    } else {
      states_[file].lost = true;
    }
  }
  if (undo.empty()) return;

  // Undo the last save: can every file it changed go back?
  struct Back {
    std::string relative;
    std::filesystem::path file;
    enum { Stays, FromOld, Removed } how;
    std::string bytes;
  };
  std::vector<Back> plan;
  std::string blocked;
  bool possible = true;
  for (const auto& [relative, entry] : manifest_.entries) {
    if (!entry.changed) continue;
    const std::filesystem::path file = Key(dataDirectory_ / relative);
    std::string bytes, oldBytes, why;
    const Found found = Examine(file, bytes, why);
    if (found == Found::Refused || found == Found::Unreadable) {
      blocked = ShownName(file);
      continue;
    }
    if (entry.old ? found == Found::Good && SaveStamp::Of(bytes) == *entry.old : found == Found::Missing) {
      plan.push_back({relative, file, Back::Stays, std::move(bytes)});
    } else if (!entry.old) {
      plan.push_back({relative, file, Back::Removed, {}});
    } else if (Examine(files::OldPath(file), oldBytes, why) == Found::Good && SaveStamp::Of(oldBytes) == *entry.old) {
      plan.push_back({relative, file, Back::FromOld, std::move(oldBytes)});
    } else {
      possible = false;
    }
  }
  std::vector<std::string> damagedNames;
  for (const std::string& relative : undo) damagedNames.push_back(relative);
  if (!blocked.empty()) {
    // Touching the file that cannot be read would break the promise to leave it alone.
    for (const std::string& relative : undo) {
      states_[Key(dataDirectory_ / relative)].refusal =
          relative + " does not match " + name + ", and the save that changed it also changed " + blocked +
          ", which cannot be read now; both are left as they are";
    }
    return;
  }
  if (!possible) {
    for (const std::string& relative : undo) states_[Key(dataDirectory_ / relative)].lost = true;
    return;
  }
  std::vector<std::string> aside, changedNames;
  std::set<std::filesystem::path> folders{dataDirectory_};
  for (Back& back : plan) {
    changedNames.push_back(back.relative);
    folders.insert(Directory(back.file));
    const bool isDamaged = std::find(undo.begin(), undo.end(), back.relative) != undo.end();
    if (back.how != Back::Stays && isDamaged && files::Exists(fs_, back.file)) {
      if (const auto kept = files::KeepAside(fs_, back.file, error)) aside.push_back(kept->filename().string());
    }
    if (back.how == Back::FromOld) {
      fs_.Rename(files::OldPath(back.file), back.file, error);
    } else if (back.how == Back::Removed) {
      fs_.Remove(back.file, error);
      fs_.Remove(files::OldPath(back.file), error);
    }
    ManifestEntry& entry = manifest_.entries.at(back.relative);
    State& state = states_[back.file];
    if (entry.old) {
      entry = ManifestEntry{*entry.old, std::nullopt, false};
      state.onDisk = std::move(back.bytes);
    } else {
      manifest_.entries.erase(back.relative);
      state.onDisk.reset();
    }
  }
  for (const auto& folder : folders) fs_.SyncDirectory(folder, error);
  WriteManifest(manifest_, error);
  log_.Error(Join(damagedNames) + " does not match " + name + (aside.empty() ? "" : " (kept aside as " + Join(aside) + ")") +
             ": the last save, which changed " + Join(changedNames) + ", is undone, and they are back to their previous save");
}

}  // namespace mf

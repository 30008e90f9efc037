#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/file_system.h"
#include "platform/engine/save_manifest.h"

namespace mf {

class Log;

// The engine's keeper of the player's save files (Engine::saves()). Every file the game
// saves is read and written through it, so that:
//  - the files on disk are always of one generation: every save (a lone one or a batch)
//    commits whole, recorded in the manifest (save_manifest.h) with each file's length and
//    checksum and its previous save's. At start every file is checked against it. A file
//    that does not match is damaged: when NAME.old is a copy of the same save it is put
//    back; when the last save changed the file, that whole save is undone (every file it
//    changed goes back to its NAME.old), never one file alone. Files of a data directory
//    without a manifest (an older build's) are read as they are; the next save writes one;
//  - a file that cannot be read for its content is reported in one error line and kept
//    aside as NAME.bad.N before anything may write that name again;
//  - a file that exists but cannot be read for another reason (permission denied, an I/O
//    error), or something that is not a regular file where a save file belongs (a
//    directory, a symbolic link, a device, also a symbolic link among the folders under the
//    data directory) is left untouched: NAME.old is read instead when it can be, and every
//    save that would replace the file is refused with one error line;
//  - a batch (SaveBatch) commits whole or not at all. One that is refused or fails is kept
//    in memory, reported once, and written with the next save (or at quit): a later save
//    never lands without it.
// Every failed save is logged, counted and remembered, so a host can end with a failure.
class SavedFiles {
 public:
  // How a Load ended.
  enum class Outcome {
    Missing,  // neither the file nor its previous save exists: nothing was ever saved
    Read,     // the reader accepted the file, or its previous save
    Lost,     // something was there but nothing readable; what could be was kept aside
    Refused,  // not a regular file, or unreadable: left alone, never saved over in this
              // run; its previous save was read when it could be
  };
  // Reads a file's bytes into the game's records. Returns the empty text when it accepted
  // them (and applied them), else why they cannot be read (and nothing was changed).
  using Reader = std::function<std::string(std::string_view bytes)>;
  // Told every failure line as it is logged (a host shows it to the player).
  using FailureListener = std::function<void(const std::string& line)>;

  // Finishes a batch that a crash interrupted after its commit point, then checks every
  // file the manifest names and repairs what it can, before anything reads them.
  SavedFiles(FileSystem& fs, std::filesystem::path dataDirectory, Log& log);

  // Reads the save file at `path` (`what` names it in log lines: "the profile"). A stale
  // NAME.tmp left by an interrupted save is removed first. A missing file with a previous
  // save beside it reads the previous save (an info line). A file larger than
  // files::kSizeLimit, damaged (not matching the manifest) or refused by `read` is kept
  // aside, in one error line, and the previous save read instead when that keeps the files
  // of one generation.
  Outcome Load(const std::filesystem::path& path, std::string_view what, const Reader& read);

  // Replaces the file at `path` with `bytes` (parent directories created). Writes nothing
  // when the file already holds these bytes. Inside a batch the bytes wait for its end.
  // False when the file is refused (one error line, every time) or the save failed
  // (logged once; the bytes are kept and written with the next save). The old file is then
  // intact.
  bool Save(const std::filesystem::path& path, std::string_view what, std::string bytes);

  // True when anything of a save stands at `path`: the file, its previous save or
  // something in their place. A player with such a file is not a new player.
  bool HasTrace(const std::filesystem::path& path);

  // Saves between BeginBatch() and the matching EndBatch() are written together at the
  // outermost EndBatch(). False when the batch was refused or could not be written; no
  // file then changed, and the batch is kept for the next save. Use SaveBatch rather than
  // calling these.
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();
  int batchDepth() const { return batchDepth_; }

  // Tries again to write what a failed save kept in memory. True when nothing is kept.
  bool WriteKept();
  // True while a failed save is kept in memory, waiting to be written.
  bool keeping() const { return !kept_.empty(); }

  // Saves that failed (and files refused) in this run, and the last one's log line.
  int failures() const { return failures_; }
  const std::string& lastFailure() const { return lastFailure_; }
  // The failure lines logged since the last call, oldest first (the console prints each).
  std::vector<std::string> TakeFailures();
  void SetFailureListener(FailureListener listener) { listener_ = std::move(listener); }

  // The name a file goes by in log lines: its path under the data directory.
  std::string ShownName(const std::filesystem::path& path) const;

  FileSystem& fs() { return fs_; }
  // The manifest as the last commit (or the start-up check) left it.
  const SaveManifest& manifest() const { return manifest_; }

  // The journal of a batch being committed, in the data directory.
  static constexpr const char* kJournalName = "saves.journal";

 private:
  struct State {
    std::optional<std::string> onDisk;  // bytes known to be in the file
    std::string refusal;                // why it is never written in this run ("" if it may be)
    bool lost = false;                  // damaged with no previous save of its generation
  };
  struct Pending {
    std::filesystem::path path;
    std::string what;
    std::string bytes;
  };
  enum class Found { Good, Missing, Damaged, Refused, Unreadable };

  std::string ReadOne(const std::filesystem::path& path, const Reader& read, std::string& bytes);
  // What stands at `path` for a save: "" when a save may go there, else why not.
  std::string Refusal(const std::filesystem::path& path);
  Found Examine(const std::filesystem::path& path, std::string& bytes, std::string& why);
  void Fail(const std::string& line);
  // Moves `from` into `into`, a file already there taking the newer bytes; `from` ends empty.
  static void MoveInto(std::vector<Pending>& into, std::vector<Pending>& from);
  bool CommitPending();
  bool Commit(std::vector<Pending>& batch, std::string& error, bool& committed);
  std::string Relative(const std::filesystem::path& path) const;
  bool Under(const std::filesystem::path& path) const;
  bool WriteManifest(const SaveManifest& manifest, std::string& error);
  void Recover();
  void FinishLoneSave();
  void CheckManifest();

  FileSystem& fs_;
  std::filesystem::path dataDirectory_;
  Log& log_;
  std::map<std::filesystem::path, State> states_;
  SaveManifest manifest_;
  bool manifestUsable_ = true;  // false: something that is not a file stands in its place
  std::vector<Pending> pending_;
  std::vector<Pending> kept_;   // a failed save's files, written with the next save
  bool batchRefused_ = false;
  int batchDepth_ = 0;
  int failures_ = 0;
  std::string lastFailure_;
  std::vector<std::string> untaken_;
  FailureListener listener_;
};

}  // namespace mf

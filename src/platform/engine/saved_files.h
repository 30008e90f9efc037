#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/file_system.h"

namespace mf {

class Log;

// The engine's keeper of the player's save files (Engine::saves()). Every file the game
// saves is read and written through it, so that:
//  - a file that cannot be read is reported in one error line and kept aside as NAME.bad.N
//    before anything may write that name again, and NAME.old, the previous save, is read
//    instead; a file that cannot be kept aside is left untouched and never saved over;
//  - something that is not a regular file where a save file belongs (a directory, a
//    symbolic link, a device) is reported once and left alone;
//  - a save replaces its file atomically and durably (files::Replace), and a save of the
//    bytes the file already holds writes nothing;
//  - saves made inside a batch (SaveBatch) land together: after a crash or power loss at
//    any point the next start finds all of them or none.
// Every failed save is logged, counted and remembered, so a host can end with a failure.
class SavedFiles {
 public:
  // How a Load ended.
  enum class Outcome {
    Missing,  // neither the file nor its previous save exists: nothing was ever saved
    Read,     // the reader accepted the file, or its previous save
    Lost,     // something was there but nothing readable; what could be was kept aside
    Refused,  // not a regular file, or unreadable and not movable: left alone, not saved over
  };
  // Reads a file's bytes into the game's records. Returns the empty text when it accepted
  // them (and applied them), else why they cannot be read (and nothing was changed).
  using Reader = std::function<std::string(std::string_view bytes)>;

  // Finishes a batch that a crash interrupted after its commit point, so the files of the
  // data directory are all of one generation before anything reads them.
  SavedFiles(FileSystem& fs, std::filesystem::path dataDirectory, Log& log);

  // Reads the save file at `path` (`what` names it in log lines: "the profile"). A stale
  // NAME.tmp left by an interrupted save is removed first. A missing file with a previous
  // save beside it reads the previous save (an info line). A file larger than
  // files::kSizeLimit, unreadable, or refused by `read` is kept aside and the previous save
  // read instead, in one error line.
  Outcome Load(const std::filesystem::path& path, std::string_view what, const Reader& read);

  // Replaces the file at `path` with `bytes` (parent directories created). Writes nothing
  // when the file already holds these bytes. Inside a batch the bytes wait for its end.
  // False when the file is refused (see Load) or the write failed: logged as
  // "<file>: <what> cannot be saved (<why>)"; the old file is then intact.
  bool Save(const std::filesystem::path& path, std::string_view what, std::string bytes);

  // True when anything of a save stands at `path`: the file, its previous save or
  // something in their place. A player with such a file is not a new player.
  bool HasTrace(const std::filesystem::path& path);

  // Saves between BeginBatch() and the matching EndBatch() are written together at the
  // outermost EndBatch(): every temporary file first, then a journal naming them (the
  // commit point), then the renames. False when the batch could not be written (logged
  // and counted); no file then changed. Use SaveBatch rather than calling these.
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();
  int batchDepth() const { return batchDepth_; }

  // Saves that failed (and files refused) in this run, and the last one's log line.
  int failures() const { return failures_; }
  const std::string& lastFailure() const { return lastFailure_; }

  // The name a file goes by in log lines: its path under the data directory.
  std::string ShownName(const std::filesystem::path& path) const;

  FileSystem& fs() { return fs_; }

  // The journal of a batch being committed, in the data directory.
  static constexpr const char* kJournalName = "saves.journal";

 private:
  struct State {
    std::optional<std::string> onDisk;  // bytes known to be in the file
    bool refused = false;                // never written in this run
  };
  struct Pending {
    std::filesystem::path path;
    std::string what;
    std::string bytes;
  };

  // Reads one file for Load: the reader's verdict, or why the bytes could not be had.
  std::string ReadOne(const std::filesystem::path& path, const Reader& read, std::string& bytes);
  void Fail(const std::string& line);
  bool Commit(std::vector<Pending>& batch);
  void Recover();

  FileSystem& fs_;
  std::filesystem::path dataDirectory_;
  Log& log_;
  std::map<std::filesystem::path, State> states_;
  std::vector<Pending> pending_;
  int batchDepth_ = 0;
  int failures_ = 0;
  std::string lastFailure_;
};

}  // namespace mf

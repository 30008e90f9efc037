// The preference file arrives as bytes from disk: loading it must never crash, whatever it
// holds, and a file it reads without complaint must write back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/saved_files.h"

namespace {

// One scratch folder per process, removed at exit.
struct ScratchDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("marrowfen-fuzz-prefs-" + std::to_string(::getpid()));
  ScratchDir() { std::filesystem::create_directories(path); }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& Dir() {
  static const ScratchDir dir;
  return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Dir() / mf::PreferenceStore::kFileName;
  std::error_code ec;
  for (const char* stale : {"preferences.json.bad.1", "preferences.json.old", "saves.manifest"}) {
    std::filesystem::remove(Dir() / stale, ec);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  mf::Log log;
  mf::DiskFileSystem disk(/*durable=*/false);
  mf::SavedFiles saves(disk, Dir(), log);
  {
    mf::PreferenceStore store(Dir(), saves, log);
    if (log.ErrorCount() == 0) {
      // A clean read writes back and reads again to the same entries.
      const auto before = store.entries();
      store.MarkChanged();
      if (!store.Flush()) std::abort();
      mf::SavedFiles again(disk, Dir(), log);
      mf::PreferenceStore reread(Dir(), again, log);
      if (reread.entries() != before || log.ErrorCount() != 0) std::abort();
    } else if (!mf::files::Exists(disk, Dir() / "preferences.json.bad.1")) {
      std::abort();  // whatever was damaged must have been kept
    }
  }
  return 0;
}

// The preference file arrives as bytes from disk: loading it must never crash, whatever it
// holds, and a file it reads without complaint must write back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/preference_store.h"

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
  std::filesystem::remove(Dir() / "preferences.json.bad");
  if (!mf::files::WriteAtomic(file, std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::abort();
  }
  mf::Log log;
  {
    mf::PreferenceStore store(Dir(), log);
    if (log.ErrorCount() == 0) {
      // A clean read writes back and reads again to the same entries.
      const auto before = store.entries();
      store.SetInt("__fuzz_touch", 1);
      store.DeleteKey("__fuzz_touch");
      if (!store.Flush()) std::abort();
      mf::PreferenceStore again(Dir(), log);
      if (again.entries() != before || log.ErrorCount() != 0) std::abort();
    } else if (mf::files::Exists(file) && !mf::files::Exists(Dir() / "preferences.json.bad")) {
      std::abort();  // a damaged file must have been kept aside
    }
  }
  return 0;
}

/*
 * Gives the tests raw file access and a temporary folder of their own that goes away with its
 * TempDir.
 */
#include "support/engine_fixture.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

namespace mf::testing {

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return std::move(buffer).str();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RemoveBadCopies(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".bad.";
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields an empty range instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
  }
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The random part separates test processes, the counter the directories within one.
  path_ = std::filesystem::temp_directory_path() /
          ("marrowfen-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // A destructor must not throw, so a failed removal is ignored.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mf::testing

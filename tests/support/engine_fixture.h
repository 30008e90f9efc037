#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace mf::testing {

// A fresh data directory under the system temp folder, removed when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file's bytes as they are on disk, or nullopt when it cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& path);
// Writes a file directly (creating or truncating it), as damage or an older build would.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// Removes every NAME.bad.N copy beside `file`, so the next one kept is NAME.bad.1.
void RemoveBadCopies(const std::filesystem::path& file);

// One engine per test over its own data directory, stepped with a fixed 1/60 s.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  EngineTest() { Restart(); }

  // Ends the current engine (its preferences are written) and starts a new one over the
  // same data directory, as a second run of the game would.
  void Restart() {
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineSettings{dir_.path(), 1, false, fileSystem_});
  }
  // The file system of the next Restart(); nullptr: the real disk.
  void UseFileSystem(std::shared_ptr<FileSystem> fs) { fileSystem_ = std::move(fs); }

  Engine& engine() { return *engine_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kStep);
  }
  // Steps 1/60 s frames until `seconds` of real time have passed.
  void Run(double seconds) {
    const double until = engine_->time().realtimeSinceStartup() + seconds - 1e-9;
    while (engine_->time().realtimeSinceStartup() < until) engine_->Frame(kStep);
  }
  const std::filesystem::path& dataDir() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::shared_ptr<FileSystem> fileSystem_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace mf::testing

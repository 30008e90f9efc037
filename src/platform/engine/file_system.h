#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// The file operations the engine's saves are made of. The engine reaches the disk only
// through this service (Engine::files()), so a test can put a recording or failing file
// system in its place, and a power loss can be simulated between any two operations.
// Every operation works on the path itself: none follows a symbolic link in the last part.
// Each returns false with `error` set to a one-line reason when it fails.
class FileSystem {
 public:
  enum class Kind { Missing, Regular, Directory, Symlink, Other };
  struct Status {
    Kind kind = Kind::Missing;
    std::uint64_t size = 0;
    unsigned mode = 0;  // permission bits
  };

  virtual ~FileSystem() = default;

  // What is at `path` (a symbolic link is reported as one, not followed). An error other
  // than "no such file" reads as Kind::Other.
  virtual Status Stat(const std::filesystem::path& path) = 0;
  // Reads the whole regular file into `out`. Fails for a file longer than `limit` bytes,
  // whatever its declared size, and for anything that is not a regular file.
  virtual bool Read(const std::filesystem::path& path, std::size_t limit, std::string& out,
                    std::string& error) = 0;
  // Creates or truncates `path` and writes `bytes`; with `mode`, the file gets exactly those
  // permission bits (else the defaults). With `flush` the bytes are on disk (fsync) before
  // it returns. A failed write may leave a partial file behind.
  virtual bool Write(const std::filesystem::path& path, std::string_view bytes,
                     std::optional<unsigned> mode, bool flush, std::string& error) = 0;
  // Renames `from` over `to` atomically.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) = 0;
  // Flushes a directory's entries to disk (fsync of the directory), so renames in it last.
  virtual bool SyncDirectory(const std::filesystem::path& directory, std::string& error) = 0;
  // Removes a file (not a directory); a missing one is not an error.
  virtual bool Remove(const std::filesystem::path& path, std::string& error) = 0;
  // Creates the directory and its parents; an existing directory is not an error.
  virtual bool CreateDirectories(const std::filesystem::path& path, std::string& error) = 0;
  // The names of the entries of a directory (empty when it cannot be listed).
  virtual std::vector<std::string> List(const std::filesystem::path& directory) = 0;
};

// The real disk, through POSIX calls. With `durable` false, flushes to disk are skipped
// (benchmarks compare the two; nothing that ships turns it off).
class DiskFileSystem final : public FileSystem {
 public:
  explicit DiskFileSystem(bool durable = true) : durable_(durable) {}

  Status Stat(const std::filesystem::path& path) override;
  bool Read(const std::filesystem::path& path, std::size_t limit, std::string& out,
            std::string& error) override;
  bool Write(const std::filesystem::path& path, std::string_view bytes, std::optional<unsigned> mode,
             bool flush, std::string& error) override;
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override;
  bool SyncDirectory(const std::filesystem::path& directory, std::string& error) override;
  bool Remove(const std::filesystem::path& path, std::string& error) override;
  bool CreateDirectories(const std::filesystem::path& path, std::string& error) override;
  std::vector<std::string> List(const std::filesystem::path& directory) override;

 private:
  bool durable_;
};

}  // namespace mf

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/file_system.h"

// How a save file is replaced on disk, over a FileSystem. A save writes NAME.tmp and flushes
// it to disk, moves the current NAME to NAME.old (the previous good generation), renames
// NAME.tmp over NAME and flushes the directory: a crash or a power loss at any point leaves
// the old or the new file in place, and NAME.old (or NAME.tmp, cleaned up by the next read)
// beside it. A file that could not be read is kept aside as NAME.bad.N, numbered, the last
// kBadCopiesKept of them kept.
namespace mf::files {

// No saved file of the game comes near this; a larger one is damaged, not parsed.
inline constexpr std::size_t kSizeLimit = std::size_t{4} << 20;
inline constexpr int kBadCopiesKept = 5;

std::filesystem::path OldPath(const std::filesystem::path& path);   // NAME.old
std::filesystem::path TempPath(const std::filesystem::path& path);  // NAME.tmp

// True when a regular file is at `path`.
bool Exists(FileSystem& fs, const std::filesystem::path& path);
// "a directory", "a symbolic link", ... for error lines.
const char* KindName(FileSystem::Kind kind);

// False, with `error` saying why, when something that is not a regular file stands at
// `path` (a directory, a symbolic link, a device...): a save must leave it alone.
bool CheckWritable(FileSystem& fs, const std::filesystem::path& path, std::string& error);

// Writes NAME.tmp with `bytes`, flushed to disk, with the permissions of the NAME it will
// replace. On failure nothing is left behind.
bool WriteTemporary(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes,
                    std::string& error);
// The same, with what Stat(path) gave just before.
bool WriteTemporary(FileSystem& fs, const std::filesystem::path& path, const FileSystem::Status& current,
                    std::string_view bytes, std::string& error);
// Moves NAME to NAME.old and NAME.tmp to NAME; the directory is not flushed. On failure
// NAME is what it was, and NAME.tmp is removed unless `keepTemporary` (a batch past its
// commit point leaves it for the next start to put in place).
bool Install(FileSystem& fs, const std::filesystem::path& path, std::string& error,
             bool keepTemporary = false);

// The whole save: CheckWritable, WriteTemporary, Install, then the directory flushed.
// Parent directories are created as needed. On failure the old file is intact.
bool Replace(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes,
             std::string& error);

// Moves an unreadable `path` to the next NAME.bad.N and removes the copies beyond the last
// kBadCopiesKept. The new path, or nullopt (with `error`) when it could not be moved.
std::optional<std::filesystem::path> KeepAside(FileSystem& fs, const std::filesystem::path& path,
                                               std::string& error);
// Writes `bytes` as the next NAME.bad.N of `path` (a copy of damaged text that is not a
// file of its own), with the same numbering and pruning. The new path, or nullopt.
std::optional<std::filesystem::path> KeepCopy(FileSystem& fs, const std::filesystem::path& path,
                                              std::string_view bytes, std::string& error);

// The real disk directly, for tools and tests that look at a data directory from outside
// the game (game code goes through Engine::files() and Engine::saves()).
// The whole file (at most kSizeLimit bytes), or nullopt (`error` says why).
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);
// Replace() on the real disk.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace mf::files

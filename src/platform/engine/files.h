#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// File helpers for everything stored under the persistent data directory.
// Every save replaces its file atomically: the bytes go to a temporary file beside it,
// which is then renamed over the old one, so a crash mid-save leaves the old file whole.
namespace mf::files {

bool Exists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);
// Creates the directory and its parents; false (with `error` set) when that fails.
bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);

// The whole file, or nullopt when it is missing or unreadable (`error` says why).
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);

// Replaces `path` with `bytes` atomically, creating parent directories as needed.
// False, with `error` set, when the write or the rename failed; the old file is then intact.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                 std::string* error = nullptr);

// Moves an unreadable file out of the way, to `path` + ".bad" (replacing an older one),
// so the next save writes a good file and the bad bytes are still there to inspect.
// Returns the new path, or an empty path when nothing could be moved.
std::filesystem::path KeepAside(const std::filesystem::path& path);

namespace testing {
// Makes the next WriteAtomic stop after writing its temporary file, as a crash would.
void FailNextRename();
}  // namespace testing

}  // namespace mf::files

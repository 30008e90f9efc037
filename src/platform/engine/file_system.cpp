/*
 * Implements the file operations on the real disk with POSIX calls. Failures come back as values,
 * not as exceptions made here: most methods return false and fill `error` with the action, the
 * path and the system's reason, while Stat answers with a kind and List with an empty vector. Read
 * and Write hold their file in a Descriptor, so each early return closes it. The `durable_` flag
 * decides whether Write and SyncDirectory really wait for the disk.
 */
#include "platform/engine/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace mf {
namespace {

// The error number comes in as an argument because the string work here may itself change errno.
std::string Reason(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so a failing close (a delayed write error) is seen.
  int Close() {
    const int result = ::close(fd_);
    // Cleared even when close failed: the number may already belong to another file, and the
    // destructor must not close it again.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

}  // namespace

FileSystem::Status DiskFileSystem::Stat(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    // ENOTDIR means a parent in the path is not a directory, so nothing can exist there. Other
    // failures, such as a denied search, don't prove absence and give Kind::Other.
    return {errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other, 0, 0};
  }
  Status status;
  status.size = static_cast<std::uint64_t>(st.st_size);
  // Drops the file type bits and keeps the permissions: 0100644 becomes 0644.
  status.mode = st.st_mode & 07777;
  if (S_ISREG(st.st_mode)) {
    status.kind = Kind::Regular;
  } else if (S_ISDIR(st.st_mode)) {
    status.kind = Kind::Directory;
  } else if (S_ISLNK(st.st_mode)) {
    status.kind = Kind::Symlink;
  } else {
    status.kind = Kind::Other;
  }
  return status;
}

bool DiskFileSystem::Read(const std::filesystem::path& path, std::size_t limit, std::string& out,
                          std::string& error) {
  // O_NONBLOCK: opening a FIFO must not hang the game; the regular-file check follows.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    error = Reason("cannot open", path, errno);
    return false;
  }
  struct stat st {};
  // Checks the open descriptor, not the path, so the answer holds for the very file that is read
  // below.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path.string() + " is not a regular file";
    return false;
  }
  // The declared size is only a hint: read until the end, stopping past the limit.
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Reason("cannot read", path, errno);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // Exactly `limit` bytes are accepted. With a limit of 20000, reads of 16384 and 3616 pass, and
    // one more byte fails.
    if (bytes.size() > limit) {
      error = path.string() + " is larger than " + std::to_string(limit) + " bytes";
      return false;
    }
  }
  // `out` is assigned only here, so a failed read leaves the caller's string untouched.
  out = std::move(bytes);
  return true;
}

bool DiskFileSystem::Write(const std::filesystem::path& path, std::string_view bytes,
                           std::optional<unsigned> mode, bool flush, std::string& error) {
  // Opening empties an existing file, so a later failure leaves it short. The 0644, less the
  // umask, applies only to a file created here.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    error = Reason("cannot create", path, errno);
    return false;
  }
  // Unlike the mode given to open, this one ignores the umask and also changes a file that already
  // existed.
  if (mode && ::fchmod(fd.get(), *mode) != 0) {
    error = Reason("cannot set the permissions of", path, errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One call may take only part of the bytes: if 4 of 10 are taken, the next starts at offset 4
    // with 6 left.
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Reason("cannot write", path, errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (flush && durable_ && ::fsync(fd.get()) != 0) {
    error = Reason("cannot flush", path, errno);
    return false;
  }
  if (fd.Close() != 0) {
    error = Reason("cannot write", path, errno);
    return false;
  }
  return true;
}

bool DiskFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::string& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = Reason("cannot rename", from, errno) + " (to " + to.filename().string() + ")";
    return false;
  }
  return true;
}

// Flushing a file doesn't cover its directory entry; this makes a new or renamed entry last
// through a crash.
bool DiskFileSystem::SyncDirectory(const std::filesystem::path& directory, std::string& error) {
  if (!durable_) return true;
  Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
    error = Reason("cannot flush the directory", directory, errno);
    return false;
  }
  return true;
}

bool DiskFileSystem::Remove(const std::filesystem::path& path, std::string& error) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = Reason("cannot remove", path, errno);
    return false;
  }
  return true;
}

bool DiskFileSystem::CreateDirectories(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  std::error_code again;
  // An error is forgiven if the directory is there anyway. The second code keeps this check from
  // throwing and leaves `ec` intact for the message.
  if (ec && !std::filesystem::is_directory(path, again)) {
    error = "cannot create directory " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::vector<std::string> DiskFileSystem::List(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return names;
  // Names come in whatever order the directory yields them, unsorted.
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace mf

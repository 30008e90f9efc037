#include "platform/engine/files.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace mf::files {
namespace {
bool failNextRename = false;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool DirectoryExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool CreateDirectories(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec && !DirectoryExists(path)) {
    if (error) *error = "cannot create directory " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "cannot read " + path.string();
    return std::nullopt;
  }
  return std::move(buffer).str();
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  if (path.has_parent_path() && !CreateDirectories(path.parent_path(), error)) return false;
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + temp.string();
      return false;
    }
  }
  if (failNextRename) {
    failNextRename = false;
    if (error) *error = "rename of " + temp.string() + " interrupted";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::filesystem::path KeepAside(const std::filesystem::path& path) {
  std::filesystem::path bad = path;
  bad += ".bad";
  std::error_code ec;
  std::filesystem::rename(path, bad, ec);
  return ec ? std::filesystem::path{} : bad;
}

namespace testing {
void FailNextRename() { failNextRename = true; }
}  // namespace testing

}  // namespace mf::files

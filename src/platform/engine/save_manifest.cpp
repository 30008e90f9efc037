/*
 * Turns the record of the saves into text and back. Render writes a header, one line a file and a
 * closing checksum over all of it; Parse checks header and checksum first, then takes each line
 * apart from the left with Word and ReadStamp. The first fault ends Parse with a reason in `error`
 * and no manifest, so a caller never gets part of one.
 */
#include "platform/engine/save_manifest.h"

#include <charconv>
#include <filesystem>

#include "platform/engine/checksum.h"

namespace mf {
namespace {

constexpr std::string_view kHeader = "marrowfen saves manifest 1\n";

// Sixteen lowercase hex digits; uppercase is refused.
bool IsChecksum(std::string_view text) {
  if (text.size() != 16) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A path under the data directory: relative, without "." or "..".
bool SafeRelative(std::string_view text) {
  const std::filesystem::path relative{std::string(text)};
  if (text.empty() || relative.is_absolute()) return false;
  for (const auto& part : relative) {
    // A trailing slash gives an empty last part, so "saves/" is refused: it names a folder.
    if (part == ".." || part == "." || part.empty()) return false;
  }
  return true;
}

// Takes the next space-separated word off `line`.
std::string_view Word(std::string_view& line) {
  const std::size_t end = line.find(' ');
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
  return word;
}

// Nullopt has two meanings, told apart by `none`: true for "- -", a stamp left out on purpose,
// false for a malformed one.
std::optional<SaveStamp> ReadStamp(std::string_view& line, bool& none) {
  const std::string_view size = Word(line);
  const std::string_view sum = Word(line);
  none = size == "-" && sum == "-";
  if (none) return std::nullopt;
  SaveStamp stamp;
  const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), stamp.size);
  // from_chars stops at the first character that is no digit, so "81x" parses as 81; comparing
  // `end` refuses it. A number too large for 64 bits sets `ec`.
  if (size.empty() || ec != std::errc{} || end != size.data() + size.size() || !IsChecksum(sum)) {
    return std::nullopt;
  }
  stamp.sum = std::string(sum);
  return stamp;
}

}  // namespace

SaveStamp SaveStamp::Of(std::string_view bytes) { return {bytes.size(), ChecksumText(bytes)}; }

std::string SaveManifest::Render() const {
  std::string text(kHeader);
  // The map is sorted by path, so equal manifests render to the same bytes.
  for (const auto& [path, entry] : entries) {
    text += entry.changed ? "changed " : "kept ";
    text += std::to_string(entry.current.size) + " " + entry.current.sum + " ";
    text += entry.old ? std::to_string(entry.old->size) + " " + entry.old->sum : std::string("- -");
    text += " " + path + "\n";
  }
  text += "end " + ChecksumText(text) + "\n";
  return text;
}

std::optional<SaveManifest> SaveManifest::Parse(std::string_view text, std::string& error) {
  if (text.substr(0, kHeader.size()) != kHeader) {
    error = "it does not start as a manifest";
    return std::nullopt;
  }
  // The last match is the closing line, even when a path such as "weekend save.json" holds "end "
  // too.
  const std::size_t endAt = text.rfind("end ");
  if (endAt == std::string_view::npos || endAt < kHeader.size() ||
      text.substr(endAt) != "end " + ChecksumText(text.substr(0, endAt)) + "\n") {
    error = "its checksum does not match";
    return std::nullopt;
  }
  SaveManifest manifest;
  std::string_view body = text.substr(kHeader.size(), endAt - kHeader.size());
  for (int number = 2; !body.empty(); ++number) {
    const std::size_t newline = body.find('\n');
    std::string_view line = body.substr(0, newline);
    body.remove_prefix(newline == std::string_view::npos ? body.size() : newline + 1);
    const std::string where = "line " + std::to_string(number);
    const std::string_view state = Word(line);
    ManifestEntry entry;
    if (state != "changed" && state != "kept") {
      error = where + " is not a file's line";
      return std::nullopt;
    }
    entry.changed = state == "changed";
    bool none = false;
    const auto current = ReadStamp(line, none);
    // "- -" is refused here as well: only the previous save may be absent.
    if (!current) {
      error = where + " has no length and checksum of the file";
      return std::nullopt;
    }
    entry.current = *current;
    entry.old = ReadStamp(line, none);
    if (!entry.old && !none) {
      error = where + " has no length and checksum of the previous save";
      return std::nullopt;
    }
    // What is left of the line is the path, never split by Word, so it may contain spaces.
    if (!SafeRelative(line) || manifest.entries.count(std::string(line)) != 0) {
      error = where + " names no file under the data directory, or one named before";
      return std::nullopt;
    }
    manifest.entries.emplace(std::string(line), std::move(entry));
  }
  return manifest;
}

}  // namespace mf

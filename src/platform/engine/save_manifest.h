#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mf {

// A file's length and checksum (checksum.h), as the manifest records it.
struct SaveStamp {
  std::uint64_t size = 0;
  std::string sum;

  static SaveStamp Of(std::string_view bytes);
  friend bool operator==(const SaveStamp&, const SaveStamp&) = default;
};

// What the manifest says of one save file after the last committed save.
struct ManifestEntry {
  SaveStamp current;               // the file itself
  std::optional<SaveStamp> old;    // NAME.old; nullopt: there is no previous save
  // True when the last committed save changed this file, so NAME.old is the generation
  // before it; false when NAME.old is a copy of the file (or nothing).
  bool changed = false;

  friend bool operator==(const ManifestEntry&, const ManifestEntry&) = default;
};

// The manifest beside the saves ("saves.manifest" in the data directory): for every save
// file, its length and checksum and those of its previous save, as the last committed save
// left them. Its text, one line a file, paths relative to the data directory:
//
//   marrowfen saves manifest 1
//   changed 812 0123456789abcdef 790 fedcba9876543210 saveload.json
//   kept 2344 0123456789abcdef 2344 0123456789abcdef preferences.json
//   kept 310 0123456789abcdef - - SaveSystemData/CharactersData/CharactersData+Characters[].data
//   end <checksum of the text above>
struct SaveManifest {
  static constexpr const char* kFileName = "saves.manifest";

  std::map<std::string, ManifestEntry> entries;  // by path under the data directory

  std::string Render() const;
  // The manifest of `text`, or nullopt with `error` saying why (damaged, a path leading
  // outside the data directory, an unknown line...).
  static std::optional<SaveManifest> Parse(std::string_view text, std::string& error);

  friend bool operator==(const SaveManifest&, const SaveManifest&) = default;
};

}  // namespace mf

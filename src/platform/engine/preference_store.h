#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mf {

class Log;
class SavedFiles;

// The key-value preference store: integer, float and text values by key.
// A key never written reads as 0, 0.0 or the empty text; a key written with another kind
// reads as that default too. The values live in one file in the data directory, saved
// through SavedFiles (atomic, durable, NAME.old kept); the engine flushes it at the end of
// every frame that changed a value, so a value set in a frame is on disk when the frame ends.
//
// The file is a JSON object of the entries plus the member "#checksum": the checksum
// (checksum.h) of the entries written compactly, so damage that still parses is noticed.
// A file without the member (written by earlier builds) is read as it stands.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  static constexpr const char* kFileName = "preferences.json";

  static constexpr const char* kChecksumKey = "#checksum";

  // Reads `directory`/preferences.json through `saves`. A file that is not JSON, not an
  // object, or whose checksum does not match is kept aside and the previous save read
  // (SavedFiles::Load). A readable file with entries the store cannot hold (an array, an
  // integer beyond 32 bits, a number beyond the float range) drops those entries in one
  // error line naming them, keeps a copy of the file as preferences.json.bad.N and writes
  // the rest back at the next flush.
  PreferenceStore(std::filesystem::path directory, SavedFiles& saves, Log& log);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // Setting the value a key already holds (same kind, same value) changes nothing, so an
  // unchanged store writes no file.
  void SetInt(std::string_view key, int value) { Set(key, value); }
  // A NaN or infinite value is refused: an error line, and the key keeps its value, so the
  // file never holds a number it cannot read back.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every entry, sorted by key.
  const std::map<std::string, Value, std::less<>>& entries() const { return values_; }
  // The value as the console prints it: integers in decimal, floats in their shortest form.
  static std::string Format(const Value& value);

  // Writes the file now if anything changed since the last write (and the bytes differ
  // from the file's). False when the write failed or was refused (logged): the values stay
  // in memory, a failed save is kept by SavedFiles and written with the next one, and a
  // refused file (unreadable, a directory in its place...) is refused again, in one error
  // line, at the next flush after a change.
  bool Flush();
  bool dirty() const { return dirty_; }
  // Makes the next flush write, as after a change (a batch that could not be written).
  void MarkChanged() { dirty_ = true; }
  std::filesystem::path path() const { return directory_ / kFileName; }
  // True when the file held values that were lost (damaged, no readable previous save) or
  // could not be read at all: the store does not know the player's values.
  bool lostValues() const { return lostValues_; }

  // The file's text for the current values, checksum included.
  std::string Render() const;

 private:
  void Set(std::string_view key, Value value);
  void Load();
  std::string Read(std::string_view bytes);

  std::filesystem::path directory_;
  SavedFiles& saves_;
  Log& log_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool lostValues_ = false;
};

}  // namespace mf

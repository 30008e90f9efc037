#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mf {

class Log;

// The key-value preference store: integer, float and text values by key.
// A key never written reads as 0, 0.0 or the empty text; a key written with another kind
// reads as that default too. The values live in one file in the data directory, replaced
// atomically; the engine flushes it at the end of every frame that changed a value, so a
// value set in a frame is on disk when the frame ends.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  static constexpr const char* kFileName = "preferences.json";

  // Reads `directory`/preferences.json when it exists. An unreadable or damaged file is
  // logged as an error and kept aside with a ".bad" suffix; the readable entries are kept.
  PreferenceStore(std::filesystem::path directory, Log& log);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every entry, sorted by key.
  const std::map<std::string, Value, std::less<>>& entries() const { return values_; }
  // The value as the console prints it: integers in decimal, floats in their shortest form.
  static std::string Format(const Value& value);

  // Writes the file now if anything changed since the last write. False when the write
  // failed (logged); the values stay in memory and the next flush tries again.
  bool Flush();
  bool dirty() const { return dirty_; }
  std::filesystem::path path() const { return directory_ / kFileName; }

 private:
  void Set(std::string_view key, Value value);
  void Load();

  std::filesystem::path directory_;
  Log& log_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace mf

#include "platform/engine/preference_store.h"

#include <cstring>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/engine/checksum.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/saved_files.h"
#include "platform/serialization/shortest_float.h"

namespace mf {
namespace {

using OrderedJson = nlohmann::ordered_json;

std::string ShortestFloat(float f) {
  return serialization::ShortestText(f);
}

// The compact text of the entries that the checksum covers. The same values give the same
// text whether they come from the store or from parsing its file.
template <class Json>
std::string ChecksumOf(const Json& entries) {
  return ChecksumText(entries.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Halfway between FLT_MAX and 2^128: anything below rounds to a finite float.
constexpr double kRoundsToFinite = 3.4028235677973366e38;

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
  if (a.index() != b.index()) return false;
  // Bit for bit: 0.0 and -0.0 are stored differently.
  if (const float* f = std::get_if<float>(&a)) {
    return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  }
  return a == b;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory, SavedFiles& saves, Log& log)
    : directory_(std::move(directory)), saves_(saves), log_(log) {
  Load();
}

std::string PreferenceStore::Read(std::string_view bytes) {
  nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "not a JSON object";
  if (const auto sum = doc.find(kChecksumKey); sum != doc.end()) {
    if (!sum->is_string()) return "its checksum is not a text";
    const std::string stored = sum->get<std::string>();
    doc.erase(kChecksumKey);
    if (ChecksumOf(doc) != stored) return "its checksum does not match its entries";
  }
  std::map<std::string, Value, std::less<>> values;
  std::string dropped;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() <= INT32_MAX) {
        values[key] = static_cast<int>(value.get<std::uint64_t>());
        continue;
      }
    } else if (value.is_number_integer()) {
      const auto i = value.get<std::int64_t>();
      if (i >= INT32_MIN && i <= INT32_MAX) {
        values[key] = static_cast<int>(i);
        continue;
      }
    } else if (value.is_number_float()) {
      const double d = value.get<double>();
      if (std::isfinite(d) && std::fabs(d) < kRoundsToFinite) {
        values[key] = static_cast<float>(d);
        continue;
      }
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
      continue;
    }
    dropped += (dropped.empty() ? "\"" : ", \"") + key + "\"";
  }
  values_ = std::move(values);
  if (!dropped.empty()) {
    // Readable, but some values cannot be held: the rest is used, the file kept as it was.
    std::string error;
    const auto copy = files::KeepCopy(saves_.fs(), path(), bytes, error);
    log_.Error(saves_.ShownName(path()) + ": the preferences hold values that cannot be read (" +
               dropped + ": out of range or not a number or text); those keys are dropped; " +
               (copy ? "the file is kept as " + copy->filename().string()
                     : "the file could not be kept (" + error + ")"));
    dirty_ = true;
  }
  return {};
}

void PreferenceStore::Load() {
  const SavedFiles::Outcome outcome = saves_.Load(
      path(), "the preferences", [this](std::string_view bytes) { return Read(bytes); });
  lostValues_ = outcome == SavedFiles::Outcome::Lost || outcome == SavedFiles::Outcome::Refused;
  // The previous save was read while the file itself is gone: write it back in place.
  if (outcome == SavedFiles::Outcome::Read && !files::Exists(saves_.fs(), path())) dirty_ = true;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    log_.Error("preferences: \"" + std::string(key) + "\" cannot hold " + ShortestFloat(value) +
               " (not a finite number); it keeps its value");
    return;
  }
  Set(key, value);
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string PreferenceStore::Format(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return ShortestFloat(*f);
  return std::get<std::string>(value);
}

std::string PreferenceStore::Render() const {
  // Each key and value is turned into JSON text once and used twice: in the compact text the
  // checksum covers and in the indented file (a progress text of several kilobytes is the bulk
  // of every save, so escaping it twice would double the cost of a save).
  constexpr auto kReplace = OrderedJson::error_handler_t::replace;
  std::string compact = "{";
  std::string file = "{";
  for (const auto& [key, value] : values_) {
    OrderedJson v;
    if (const int* i = std::get_if<int>(&value)) {
      v = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // Through the shortest decimal form, so 0.1f is stored as 0.1 and reads back exactly.
      v = serialization::ShortestDouble(*f);
    } else {
      v = std::get<std::string>(value);
    }
    const std::string k = OrderedJson(key).dump(-1, ' ', false, kReplace);
    const std::string t = v.dump(-1, ' ', false, kReplace);
    if (compact.size() > 1) compact += ',';
    compact += k;
    compact += ':';
    compact += t;
    file += "\n  ";
    file += k;
    file += ": ";
    file += t;
    file += ',';
  }
  compact += '}';
  file += "\n  ";
  file += OrderedJson(kChecksumKey).dump();
  file += ": ";
  file += OrderedJson(ChecksumText(compact)).dump();
  file += "\n}\n";
  return file;
}

bool PreferenceStore::Flush() {
  if (!dirty_) return true;
  // Saved, refused (said once, for this change) or kept by SavedFiles for the next save:
  // either way the values stay in memory and the next change tries again.
  dirty_ = false;
  return saves_.Save(path(), "the preferences", Render());
}

}  // namespace mf

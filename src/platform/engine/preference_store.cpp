#include "platform/engine/preference_store.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace mf {
namespace {

std::string ShortestFloat(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc{} ? std::string(buf, end) : std::to_string(f);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory, Log& log)
    : directory_(std::move(directory)), log_(log) {
  Load();
}

void PreferenceStore::Load() {
  const auto file = path();
  if (!files::Exists(file)) return;
  std::string error;
  const auto text = files::ReadAll(file, &error);
  if (!text) {
    log_.Error("preferences: " + error);
    return;
  }
  const auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  std::string problem;
  if (doc.is_discarded()) {
    problem = "not valid JSON";
  } else if (!doc.is_object()) {
    problem = "not a JSON object";
  } else {
    for (const auto& [key, value] : doc.items()) {
      if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX) {
        values_[key] = value.get<int>();
      } else if (value.is_number_float()) {
        values_[key] = static_cast<float>(value.get<double>());
      } else if (value.is_string()) {
        values_[key] = value.get<std::string>();
      } else if (problem.empty()) {
        problem = "key \"" + key + "\" holds an unsupported value";
      }
    }
  }
  if (!problem.empty()) {
    const auto aside = files::KeepAside(file);
    log_.Error("preferences: " + file.filename().string() + " is damaged (" + problem +
               "); kept aside as " + aside.filename().string());
    // Write the readable entries back at the next flush so they are on disk again.
    dirty_ = !values_.empty();
  }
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

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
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
  values_.clear();
  dirty_ = true;
}

std::string PreferenceStore::Format(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return ShortestFloat(*f);
  return std::get<std::string>(value);
}

bool PreferenceStore::Flush() {
  if (!dirty_) return true;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      doc[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // Through the shortest decimal form, so 0.1f is stored as 0.1 and reads back exactly.
      doc[key] = std::stod(ShortestFloat(*f));
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  std::string error;
  if (!files::WriteAtomic(path(), doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", &error)) {
    log_.Error("preferences: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace mf

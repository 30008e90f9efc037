/*
 * Keeps the animal roster in step with its file. Saving turns the records into JSON text, wraps
 * that in a binary string stream and passes it to the engine's SavedFiles; loading runs the same
 * steps backwards and ends in ApplyDocument, which checks the whole text before touching a record.
 * LoadGameData also writes the roster back when no good file is in place. The paths, log and
 * stored player index come from the current engine, so one must exist.
 */
#include "data/characters_data.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/global_value.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/serialization/compact_json.h"
#include "platform/serialization/string_stream.h"

namespace mf {
namespace {

using Json = nlohmann::ordered_json;

// The file as the log names it, relative to the data directory.
std::string ShownName() {
  // substr(1) drops the leading slash, which kDirectory needs only when it is appended to the data
  // path.
  return std::string(CharactersData::kDirectory).substr(1) + CharactersData::kFileName +
         CharactersData::kExtension;
}

// A decimal integer filling the whole text (surrounding spaces allowed), or nothing. A
// number too long for 64 bits reads as the largest one, which names no animal either.
std::optional<std::int64_t> ReadDecimal(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars moves past all matching digits even when the value overflows, so this test rejects
  // "12a" but lets an overlong number through to the range check below.
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return INT64_MAX;
  if (ec != std::errc{}) return std::nullopt;
  return value;
}

// One parsed entry, held until the whole document has passed. An empty optional means the member
// was missing, so the value in memory is kept.
struct SavedAnimal {
  std::optional<std::string> name;
  std::optional<std::string> id;
  bool unlock = false;
  bool selected = false;
};

}  // namespace

std::string CharactersData::DirectoryPath() { return Engine::Current().persistentDataPath() + kDirectory; }

std::string CharactersData::FilePath() { return DirectoryPath() + kFileName + kExtension; }

// Looks at the directory only; true does not mean that the roster file exists.
bool CharactersData::IsSaveCharacterDataFile() const {
  return Engine::Current().files().Stat(DirectoryPath()).kind == FileSystem::Kind::Directory;
}

void CharactersData::ResetData() {
  for (std::size_t i = 0; i < characters.size(); ++i) {
    characters[i].Id = static_cast<std::int32_t>(i);
    characters[i].unlock = characters[i].selected = false;
  }
  // front() on an empty vector is undefined, hence the guard.
  if (!characters.empty()) characters.front().unlock = characters.front().selected = true;
  SaveCharacterData();
}

std::string CharactersData::Document() const {
  // ordered_json keeps members in insertion order, so the same roster gives the same text, which
  // lets an unchanged save be recognised.
  Json root = Json::object();
  Json& list = root["Character"] = Json::array();
  for (const Characters& c : characters) {
    Json animal = Json::object();
    animal["Name"] = c.name;
    animal["ID"] = std::to_string(c.Id);
    animal["isLock"] = c.unlock ? "true" : "false";
    animal["isSelected"] = c.selected ? "true" : "false";
    animal["Items"] = Json::array();
    list.push_back(std::move(animal));
  }
  return serialization::WriteCompact(root);
}

void CharactersData::SaveCharacterData() {
  Engine& engine = Engine::Current();
  const std::string document = Document();
  engine.log().Info(document);
  std::string error;
  if (!IsSaveCharacterDataFile()) engine.files().CreateDirectories(DirectoryPath(), error);
  std::string stream;
  try {
    stream = serialization::WriteStringStream(document);
  } catch (const std::exception& e) {
    // Only a name that is not UTF-8 gets here; the old file stays as it was.
    engine.log().Error(ShownName() + ": the roster cannot be saved (" + e.what() + ")");
    return;
  }
  // SavedFiles logs a failure; an unchanged roster writes nothing.
  if (engine.saves().Save(FilePath(), "the roster", std::move(stream))) synced = true;
}

std::string CharactersData::ApplyDocument(std::string_view text, Log* log) {
  // Returns the same empty text as success, so a caller cannot tell an empty document from an
  // applied one.
  if (text.empty()) return {};
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "the root is not an object";
  const auto list = doc.find("Character");
  if (list == doc.end()) return "no \"Character\" member";
  if (!list->is_array()) return "\"Character\" is not an array";

  // First pass: everything is read into `saved` and any problem returns from here. A bad
  // Character[2] therefore leaves animals 0 and 1 unchanged too.
  std::vector<SavedAnimal> saved;
  for (std::size_t k = 0; k < list->size(); ++k) {
    const Json& item = (*list)[k];
    const std::string at = "Character[" + std::to_string(k) + "]";
    if (!item.is_object()) return at + " is not an object";
    SavedAnimal animal;
    std::string problem;
    auto readText = [&](const char* key, std::optional<std::string>& out) {
      const auto member = item.find(key);
      // Once a problem is recorded later calls do nothing, so the first one is reported.
      if (member == item.end() || !problem.empty()) return;
      if (member->is_string()) {
        out = member->get<std::string>();
      } else {
        problem = at + "." + key + " is not a text";
      }
    };
    readText("Name", animal.name);
    readText("ID", animal.id);
    if (!problem.empty()) return problem;
    animal.unlock = serialization::ReadFlagMember(item, "isLock");
    animal.selected = serialization::ReadFlagMember(item, "isSelected");
    saved.push_back(std::move(animal));
  }

  // Second pass: entries are matched to animals by position, not by ID. With four animals, a file
  // of two entries changes animals 0 and 1, and a file of six has its last two ignored.
  for (std::size_t k = 0; k < std::min(saved.size(), characters.size()); ++k) {
    std::optional<std::int64_t> id;
    if (saved[k].id) {
      // Not a decimal number: 0. A number naming no animal would point code that indexes
      // the roster with Id past its end: the entry is left out.
      id = ReadDecimal(*saved[k].id).value_or(0);
      // The sign is tested before the unsigned cast. With four animals, 3 passes while -1, 4 and
      // the INT64_MAX of an overlong number do not.
      if (*id < 0 || static_cast<std::uint64_t>(*id) >= characters.size()) {
        if (log) {
          log->Error(ShownName() + ": Character[" + std::to_string(k) + "] has the ID \"" + *saved[k].id +
                     "\", which names no animal of the roster; the entry is ignored");
        }
        continue;
      }
    }
    Characters& c = characters[k];
    if (saved[k].name) c.name = *saved[k].name;
    if (id) c.Id = static_cast<std::int32_t>(*id);
    c.unlock = saved[k].unlock;
    c.selected = saved[k].selected;
  }
  return {};
}

void CharactersData::LoadGameData() {
  Engine& engine = Engine::Current();
  SavedFiles& saves = engine.saves();
  const std::string path = FilePath();
  // The returned text is the verdict on the bytes: empty accepts them, anything else is the reason
  // they cannot be read. As ApplyDocument changes nothing when it fails, the previous save can
  // then be tried on an untouched roster.
  const SavedFiles::Outcome outcome = saves.Load(path, "the roster", [&](std::string_view bytes) {
    const serialization::StringStreamRead read = serialization::ReadStringStream(bytes);
    if (!read.ok) return "damaged stream at " + read.error;
    return ApplyDocument(read.text, &engine.log());
  });
  synced = true;
  switch (outcome) {
    case SavedFiles::Outcome::Missing:
      engine.log().Info("File Does not Exist");
      SaveCharacterData();
      break;
    case SavedFiles::Outcome::Read:
      // Read from the previous save: put the file back in place.
      if (!files::Exists(engine.files(), path)) SaveCharacterData();
      break;
    case SavedFiles::Outcome::Lost:
      // Kept aside; the next start finds a good file rather than none.
      SaveCharacterData();
      break;
    case SavedFiles::Outcome::Refused:
      break;
  }
}

void CharactersData::LoadData(int) { LoadGameData(); }

void CharactersData::SaveData() { SaveCharacterData(); }

// A stored 7 with four animals gives 0. Callers must check for the -1 of an empty roster before
// indexing.
int CharactersData::CurrentPlayerIndex() const {
  if (characters.empty()) return -1;
  const int stored = GlobalValue::CurrentPlayer();
  return stored >= 0 && static_cast<std::size_t>(stored) < characters.size() ? stored : 0;
}

}  // namespace mf

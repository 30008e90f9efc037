/*
 * Converts the catalogue's unlock, selected and Completed flags to compact JSON and applies such
 * text back. Records are matched purely by position, since neither Ids nor names are saved.
 * Applying runs in two passes: the text is first read into a tree of SavedEntry values, then that
 * tree is laid over the catalogue, so damage in one entry does not shift its neighbours. Restore
 * wraps this with logging and keeps a copy of any text that could not be read in full.
 */
#include "data/progress_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/catalogue.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/serialization/compact_json.h"

namespace mf::progress_store {
namespace {

using Json = nlohmann::ordered_json;

// Flags are saved as the texts "true" and "false", not as JSON booleans.
const char* FlagText(bool flag) { return flag ? "true" : "false"; }

Json FlagsObject(bool unlock, bool selected, bool completed) {
  Json object = Json::object();
  object["unlock"] = FlagText(unlock);
  object["selected"] = FlagText(selected);
  object["Completed"] = FlagText(completed);
  return object;
}

// One saved entry read off the text, checked before anything touches the catalogue. An
// entry that cannot be read is kept as unreadable: its record keeps its flags.
struct SavedEntry {
  // While this is false, the flags below are only defaults and must not reach the catalogue.
  bool readable = false;
  bool unlock = false;
  bool selected = false;
  bool completed = false;
  // Also stays false for missions, which have no level below them.
  bool childrenReadable = false;
  std::vector<SavedEntry> children;
};

// Reads `array` (the member `childKeys[0]` of each entry holding the next level, if any)
// into `out`, naming every entry that cannot be read in `skipped`.
void ReadLevel(const Json& array, const char* const* childKeys, const std::string& where,
               std::vector<SavedEntry>& out, std::vector<std::string>& skipped) {
  // Sized up front so that each entry keeps its position even when unreadable: if entry 1 of 3 is
  // damaged, entry 2 still lands on record 2. It also keeps the `entry` reference below valid
  // throughout the loop.
  out.resize(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    const Json& item = array[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    SavedEntry& entry = out[i];
    if (!item.is_object()) {
      skipped.push_back(at + " is not an object");
      continue;
    }
    // Marked before the children are looked at, so an entry whose child list is missing or damaged
    // still passes on its own flags.
    entry.readable = true;
    entry.unlock = serialization::ReadFlagMember(item, "unlock");
    entry.selected = serialization::ReadFlagMember(item, "selected");
    entry.completed = serialization::ReadFlagMember(item, "Completed");
    // A null key marks the lowest level, where the recursion ends.
    if (!*childKeys) continue;
    const auto child = item.find(*childKeys);
    if (child == item.end()) {
      skipped.push_back(at + " has no \"" + *childKeys + "\" member");
    } else if (!child->is_array()) {
      skipped.push_back(at + "." + *childKeys + " is not an array");
    } else {
      entry.childrenReadable = true;
      // Moving the key pointer on by one selects the name for the next level down. The path grows
      // with it, giving messages such as "Maps[0].MissionGroups[2].Missions is not an array".
      ReadLevel(*child, childKeys + 1, at + "." + *childKeys, entry.children, skipped);
    }
  }
}

// The result says whether to go down to the children, not whether the flags were set: a readable
// entry with a damaged child list has its flags applied and still returns false.
template <class Record>
bool SetFlags(Record& record, const SavedEntry& saved) {
  if (!saved.readable) return false;
  record.unlock = saved.unlock;
  record.selected = saved.selected;
  record.Completed = saved.completed;
  return saved.childrenReadable;
}

}  // namespace

std::string Write(const MapsData& data, std::string_view name_) {
  Json root = Json::object();
  // `name_` is a suffix of the root key: an empty one gives "Maps" and "X" gives "MapsX". Reading
  // must use the same suffix to find the list.
  Json& maps = root["Maps" + std::string(name_)] = Json::array();
  for (const Maps& map : data.maps) {
    // The reference stays valid while this map is filled in, because the next map is appended only
    // after the inner loops finish.
    Json& savedMap = maps.emplace_back(FlagsObject(map.unlock, map.selected, map.Completed));
    Json& groups = savedMap["MissionGroups"] = Json::array();
    for (const MissionGroups& group : map.missionGroups) {
      Json& savedGroup = groups.emplace_back(FlagsObject(group.unlock, group.selected, group.Completed));
      Json& missions = savedGroup["Missions"] = Json::array();
      for (const Missions& mission : group.missions) {
        missions.push_back(FlagsObject(mission.unlock, mission.selected, mission.Completed));
      }
    }
  }
  return serialization::WriteCompact(root);
}

void Reset(MapsData& data) {
  for (std::size_t i = 0; i < data.maps.size(); ++i) {
    Maps& map = data.maps[i];
    // Ids are renumbered to match positions, which the navigator's next and previous moves count
    // on.
    map.Id = static_cast<std::int32_t>(i);
    map.unlock = map.selected = false;
    for (std::size_t j = 0; j < map.missionGroups.size(); ++j) {
      MissionGroups& group = map.missionGroups[j];
      group.Id = static_cast<std::int32_t>(j);
      group.unlock = group.selected = false;
      for (std::size_t k = 0; k < group.missions.size(); ++k) {
        Missions& mission = group.missions[k];
        mission.Id = static_cast<std::int32_t>(k);
        mission.unlock = mission.selected = mission.Completed = false;
        // Numbering restarts in each group, so the first mission of any group is "Level 1".
        mission.name = "Level " + std::to_string(k + 1);
      }
    }
  }
  // Each level is checked for emptiness before front() is called on it, which would be undefined
  // on an empty vector. A first map without groups is still unlocked and selected.
  if (data.maps.empty()) return;
  Maps& first = data.maps.front();
  first.unlock = first.selected = true;
  if (first.missionGroups.empty()) return;
  MissionGroups& group = first.missionGroups.front();
  group.unlock = group.selected = true;
  if (group.missions.empty()) return;
  group.missions.front().unlock = group.missions.front().selected = true;
}

std::string Apply(MapsData& data, std::string_view text, std::string_view name_,
                  std::vector<std::string>* skipped) {
  // Empty text means no progress to apply and counts as success; the flags stay as they are and
  // `skipped` is not touched.
  if (text.empty()) return {};
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "the root is not an object";
  const std::string rootKey = "Maps" + std::string(name_);
  const auto maps = doc.find(rootKey);
  if (maps == doc.end()) return "no \"" + rootKey + "\" member";
  if (!maps->is_array()) return "\"" + rootKey + "\" is not an array";

  // One key per depth below the maps, closed by the null that stops ReadLevel.
  static constexpr const char* kChildKeys[] = {"MissionGroups", "Missions", nullptr};
  std::vector<SavedEntry> saved;
  std::vector<std::string> unreadable;
  ReadLevel(*maps, kChildKeys, rootKey, saved, unreadable);
  if (skipped) *skipped = std::move(unreadable);

  // The shorter list sets the limit. With 3 saved maps and 5 in the catalogue, maps 3 and 4 keep
  // their flags; surplus saved entries are ignored.
  for (std::size_t i = 0; i < std::min(saved.size(), data.maps.size()); ++i) {
    Maps& map = data.maps[i];
    if (!SetFlags(map, saved[i])) continue;
    const auto& groups = saved[i].children;
    for (std::size_t j = 0; j < std::min(groups.size(), map.missionGroups.size()); ++j) {
      MissionGroups& group = map.missionGroups[j];
      if (!SetFlags(group, groups[j])) continue;
      const auto& missions = groups[j].children;
      for (std::size_t k = 0; k < std::min(missions.size(), group.missions.size()); ++k) {
        // The result is ignored because a mission has no children to go on to.
        SetFlags(group.missions[k], missions[k]);
      }
    }
  }
  return {};
}

bool Restore(Engine& engine, MapsData& data, std::string_view text, std::string_view name_) {
  std::vector<std::string> skipped;
  const std::string problem = Apply(data, text, name_, &skipped);
  // Leaves before a copy is made, so only a damaged text produces a kept file. Empty text takes
  // this way out as well.
  if (problem.empty() && skipped.empty()) return true;
  std::string error;
  // The whole text is kept even when only parts are damaged, because a text written later comes
  // from the catalogue's flags and would not contain those parts.
  const auto kept = files::KeepCopy(engine.files(), engine.dataDirectory() / kBadTextBase, text, error);
  const std::string keptText =
      kept ? "the text is kept in " + kept->filename().string() : "it could not be kept aside: " + error;
  if (!problem.empty()) {
    engine.log().Error("SaveMapData: the saved progress cannot be read (" + problem + "); " + keptText);
    return false;
  }
  // Name a few; a text damaged all over need not fill the log.
  constexpr std::size_t kNamed = 5;
  std::string named;
  for (std::size_t i = 0; i < std::min(skipped.size(), kNamed); ++i) named += (i ? "; " : "") + skipped[i];
  // With 7 skipped entries, the message names the first five and ends with "; and 2 more".
  if (skipped.size() > kNamed) named += "; and " + std::to_string(skipped.size() - kNamed) + " more";
  engine.log().Error("SaveMapData: parts of the saved progress cannot be read (" + named +
                     "); those entries keep their flags; " + keptText);
  // Partial damage still counts as restored, since the readable entries have been applied.
  return true;
}

}  // namespace mf::progress_store

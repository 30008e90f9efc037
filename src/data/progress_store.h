#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mf {

class Engine;
class MapsData;

// The saved level progress: the unlock, selected and Completed flags of every map, mission
// group and mission, kept as one compact JSON text under the preference "SaveMapData".
// Only position links a saved entry to a catalogue entry; names, texts, rewards and Id
// values always come from the authored catalogue.
//
//   {"Maps":[ {"unlock":"true", "selected":"true", "Completed":"false", "MissionGroups":[
//     {"unlock":..., "selected":..., "Completed":..., "Missions":[ {...}, {...} ]} ]} ]}
namespace progress_store {

// An unreadable saved text is kept for inspection in the data directory as
// SaveMapData.bad.N (numbered, the last few kept; see files::KeepCopy).
inline constexpr const char* kBadTextBase = "SaveMapData";

// The progress text of `maps`, with the root member "Maps" + name_. Every flag is written
// as the string "true" or "false"; the same catalogue always gives the same bytes.
std::string Write(const MapsData& maps, std::string_view name_);

// The new player's state; see MapsData::ResetData.
void Reset(MapsData& maps);

// Applies a saved text onto `maps`. The empty text (nothing saved yet) changes nothing.
// Saved arrays bound the walk: catalogue entries beyond them keep their flags, and saved
// entries beyond the catalogue are ignored. Flags read by the flag rule (the word true or
// false in any case; other text true; empty or missing false).
// Returns the empty text when the text could be read, otherwise why not (not JSON, no
// "Maps" + name_ array), with nothing changed. Inside a readable text every entry is read
// on its own: an entry that is not an object keeps its record's flags (and its children's),
// and one whose "MissionGroups" or "Missions" member is missing or not an array keeps its
// children's; each such entry is named in `skipped`.
std::string Apply(MapsData& maps, std::string_view text, std::string_view name_,
                  std::vector<std::string>* skipped = nullptr);

// Apply, for the game: a text that cannot be read, or entries of it that cannot, are
// reported in one error line naming the "SaveMapData" key and what could not be read, and
// the text is kept as SaveMapData.bad.N in the data directory so nothing is lost. True
// when the text was applied (entries left out or not).
bool Restore(Engine& engine, MapsData& maps, std::string_view text, std::string_view name_);

}  // namespace progress_store
}  // namespace mf

#pragma once

#include <string>
#include <string_view>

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

// The file in the data directory where an unreadable saved text is kept for inspection.
inline constexpr const char* kBadTextFile = "SaveMapData.bad";

// The progress text of `maps`, with the root member "Maps" + name_. Every flag is written
// as the string "true" or "false"; the same catalogue always gives the same bytes.
std::string Write(const MapsData& maps, std::string_view name_);

// The new player's state; see MapsData::ResetData.
void Reset(MapsData& maps);

// Applies a saved text onto `maps`. The empty text (nothing saved yet) changes nothing.
// Saved arrays bound the walk: catalogue entries beyond them keep their flags, and saved
// entries beyond the catalogue are ignored. Flags read by the flag rule (the word true or
// false in any case; other text true; empty or missing false).
// Returns the empty text on success, otherwise why the text cannot be read (not JSON, no
// "Maps" + name_ array, an entry that is not an object, a "MissionGroups" or "Missions"
// member that is missing or not an array); an unreadable text changes nothing.
std::string Apply(MapsData& maps, std::string_view text, std::string_view name_);

// Apply, for the game: an unreadable text is reported with one error line naming the
// "SaveMapData" key and the reason, and is written to SaveMapData.bad in the data directory
// so nothing is lost; the catalogue keeps what it has. True when the text was applied.
bool Restore(Engine& engine, MapsData& maps, std::string_view text, std::string_view name_);

}  // namespace progress_store
}  // namespace mf

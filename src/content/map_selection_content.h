#pragma once

namespace mf {

class Engine;

// Template names of the way into gameplay.
inline constexpr const char* kMapSelectionTemplate = "winMapSelection";
inline constexpr const char* kMissionGroupTemplate = "missionGroupTemplate";
inline constexpr const char* kMissionMapTemplate = "missionMapTemplate";
inline constexpr const char* kLoadingTemplate = "winLoading";

// The map and mission selection screen `winMapSelection` (the missions window with one
// slot per group of the largest map, the maps window with one slot per map), its group and
// map buttons (each renamed after its record when spawned) and the loading screen
// `winLoading`, which loads the gameplay scene.
void RegisterMapSelectionTemplates(Engine& engine);

}  // namespace mf

#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/catalogue.h"

namespace mf::testing {

// A catalogue shaped by mission counts: {{2, 3}, {1}} is map 0 with groups of 2 and 3
// missions, and map 1 with one group of 1 mission. Id equals position; names are authored
// ("Map 0", "Group 0.1", "Hunt 0.1.2") so a reset's "Level k" names stand out.
inline MapsData ShapedCatalogue(const std::vector<std::vector<int>>& shape) {
  MapsData data;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    Maps& map = data.maps.emplace_back();
    map.name = "Map " + std::to_string(i);
    map.Id = static_cast<int>(i);
    for (std::size_t j = 0; j < shape[i].size(); ++j) {
      MissionGroups& group = map.missionGroups.emplace_back();
      group.name = "Group " + std::to_string(i) + "." + std::to_string(j);
      group.Id = static_cast<int>(j);
      for (int k = 0; k < shape[i][j]; ++k) {
        Missions& mission = group.missions.emplace_back();
        mission.name = "Hunt " + std::to_string(i) + "." + std::to_string(j) + "." + std::to_string(k);
        mission.Id = k;
      }
    }
  }
  return data;
}

// Every flag of the catalogue, one line per record ("m0.g1.k2 u1 s0 c1"), for readable diffs.
inline std::vector<std::string> FlagLines(const MapsData& data) {
  auto line = [](std::string at, const auto& r) {
    return at + " u" + std::to_string(r.unlock) + " s" + std::to_string(r.selected) + " c" +
           std::to_string(r.Completed);
  };
  std::vector<std::string> out;
  for (const Maps& map : data.maps) {
    const std::string m = "m" + std::to_string(&map - data.maps.data());
    out.push_back(line(m, map));
    for (const MissionGroups& group : map.missionGroups) {
      const std::string g = m + ".g" + std::to_string(&group - map.missionGroups.data());
      out.push_back(line(g, group));
      for (const Missions& mission : group.missions) {
        out.push_back(line(g + ".k" + std::to_string(&mission - group.missions.data()), mission));
      }
    }
  }
  return out;
}

// The same flags keyed by record ("m0.g1.k2" -> "u1 s0 c1").
inline std::map<std::string, std::string> FlagMap(const MapsData& data) {
  std::map<std::string, std::string> out;
  for (const std::string& line : FlagLines(data)) {
    const auto space = line.find(' ');
    out[line.substr(0, space)] = line.substr(space + 1);
  }
  return out;
}

// Sets a pattern of flags on every record that differs from a reset's (seeded by `salt`).
inline void ScrambleFlags(MapsData& data, int salt) {
  int n = salt;
  auto set = [&n](auto& r) {
    r.unlock = (n % 3) == 0;
    r.selected = (n % 2) == 1;
    r.Completed = (n % 5) < 2;
    ++n;
  };
  for (Maps& map : data.maps) {
    set(map);
    for (MissionGroups& group : map.missionGroups) {
      set(group);
      for (Missions& mission : group.missions) set(mission);
    }
  }
}

}  // namespace mf::testing

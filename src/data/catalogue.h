#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The level catalogue: maps, each holding mission groups (play modes), each holding missions,
// each listing its target animals. Authored once for the whole game; at run time only the
// progress flags (unlock, selected, Completed), the target flags (iskilled) and, on a reset,
// the Id fields and mission names change. Every list is indexed by position, and Id always
// equals the record's position in its list.
namespace mf {

// The kinds of animals. Stored as 32-bit integers; the values are fixed.
enum class Animaltype : std::int32_t {
  Buffalo = 0,
  cheeta = 1,
  Elephant = 2,
  HippoPot = 3,
  Loin = 4,
  Rhinoce = 5,
  Zebra = 6,
  whiteLoin = 7,
  Tiger = 8,
  hyena = 9,
  Gazelle = 10,
  Giraffel = 11,
};
inline constexpr int kAnimaltypeCount = 12;

// The kind's name as a player reads it ("Gazelle", "White Lion"); "Animal" out of range.
const char* AnimaltypeName(Animaltype type);

// Whether a mission counts down. The timed one is Normal (1), not InTime (0).
enum class TimeMode : std::int32_t {
  InTime = 0,  // no countdown
  Normal = 1,  // counts down from TotalTime and fails at zero
};

// The play mode of a mission group.
enum class Mode : std::int32_t {
  MissionMode = 0,  // missions with targets, optional countdown, fixed rewards
  Survival = 1,     // endless hunting, paid per kill
};

// One target of a mission. Pictures and object templates are resource / template names.
struct Animals {
  Animaltype type = Animaltype::Buffalo;
  bool iskilled = false;    // run time only: cleared at spawn, set when hunted; never saved
  std::string animals;      // template spawned for this target
  std::string AnimalImage;  // icon in the target panel
};

struct Missions {
  std::string name;  // "Level k", k the 1-based position
  std::int32_t Id = 0;
  bool unlock = false;
  bool selected = false;
  bool Completed = false;
  std::string missionObjective;
  std::string Description;
  std::vector<Animals> animals;
  TimeMode Timemode = TimeMode::InTime;
  std::int32_t TotalTime = 0;  // seconds, used when Timemode is Normal
  std::int32_t rewardCoins = 0;
  std::int32_t rewardDiamond = 0;
  std::int32_t rewardXP = 0;
};

struct MissionGroups {
  std::string name;
  std::int32_t Id = 0;
  bool unlock = false;
  std::string ModeImage;
  bool selected = false;
  bool Completed = false;
  Mode modeType = Mode::MissionMode;
  std::vector<Missions> missions;
};

struct Maps {
  std::string name;
  std::int32_t Id = 0;
  bool unlock = false;
  std::string mapImage;
  bool selected = false;
  bool Completed = false;
  std::vector<MissionGroups> missionGroups;
};

// The catalogue. One object for the whole run, shared by every scene.
class MapsData {
 public:
  std::vector<Maps> maps;

  // Stores every progress flag of the catalogue under the preference "SaveMapData", as a
  // compact JSON text whose root member is "Maps" + name_ (the game always passes ""),
  // replacing the whole previous text.
  void SaveGame(std::string_view name_);

  // Puts the catalogue into a new player's state: Id = position at every level; every
  // unlock and selected cleared; every mission's Completed cleared and its name set to
  // "Level k"; then the first map, its first group and that group's first mission unlocked
  // and selected. Map and group Completed flags are kept. Nothing is saved here.
  void ResetData();
};

}  // namespace mf

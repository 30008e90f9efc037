#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// One skill of the skills screen; the list and its damage and cool-down values are authored.
struct Skill {
  std::int32_t damagePercent = 0;
  float coolDownTime = 0.0f;
  bool unlock = false;  // owned

  friend bool operator==(const Skill&, const Skill&) = default;
};

// The player's profile record. Fields are in the order of the profile file's members; a
// new record holds a new player's values (maxHuntAnimal 0, no skills).
struct Player {
  std::string name = "Player1213";
  std::int32_t playerLevel = 1;
  std::int32_t currentXP = 0;
  std::int32_t requiredXP = 400;
  std::int32_t maxHuntAnimal = 0;
  std::int32_t coinAgainstHealth = 20;
  std::int32_t currHealthCount = 1;
  std::int32_t maxHealth = 100;
  std::int32_t coinAgainstDefence = 20;
  std::int32_t currDefenceCount = 1;
  float maxDefence = 0.1f;
  std::int32_t coinAgainstAttack = 20;
  std::int32_t currAttackCount = 1;
  std::int32_t maxDamage = 5;
  std::int32_t coinAgainstSpeed = 20;
  std::int32_t currSpeedCount = 1;
  float maxMovementSpeed = 0.1f;
  float maxAttackSpeed = 0.2f;
  std::vector<Skill> skills;

  friend bool operator==(const Player&, const Player&) = default;
};

// The player profile, kept in the file persistentDataPath + "/saveload.json" as indented
// JSON: one member per Player field, by name, in field order; "skills" an array of objects
// {"damagePercent", "coolDownTime", "unlock"}. Floats are written in their shortest form
// (0.1, not 0.10000000149), so a saved file reads back to the same record.
class PlayerData {
 public:
  static constexpr const char* kFileName = "/saveload.json";

  Player player;

  // True once `player` has been read from the profile file or written to it in this run.
  // The boot object loads the file on a later run only while this is false, so a quit or a
  // mission reward never writes authored values over a saved profile.
  bool synced = false;

  // A new player's values on every field except maxHuntAnimal and skills, then SaveData().
  void ResetData();
  // Writes `player` to the profile file through the engine's SavedFiles: atomically and
  // durably, the previous file kept as saveload.json.old; the same bytes write nothing.
  // A failed or refused write is logged.
  void SaveData();
  // Replaces `player` with the record read from the profile file; with no file (and no
  // previous save), ResetData(). Members are matched by name: a missing member takes a new
  // record's value and an unknown one is ignored. A file that cannot be read (not JSON, not
  // an object, a member of the wrong kind, unreadable, too large) is logged with one error
  // line and kept aside as saveload.json.bad.N, and the previous save saveload.json.old is
  // read instead; with no readable previous save, `player` is written out as it stands so
  // the next load finds a good file. Something that is not a regular file at the path, or a
  // file that cannot be kept aside, is left alone and never saved over in this run.
  void LoadData();

  // The profile file's path.
  static std::string FilePath();
  // The profile file's text for `player`.
  static std::string Render(const Player& player);
  // Reads a profile text into `out` (starting from a new record). False, with `error` set to
  // the reason, when the text cannot be read; `out` is then unchanged.
  static bool Parse(std::string_view text, Player& out, std::string& error);
};

}  // namespace mf

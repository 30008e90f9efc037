#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mf {

class Automation;
class CommandTable;

// A mission by its positions in the catalogue: map, group, mission.
struct HuntPlace {
  int map = 0;
  int group = 0;
  int mission = 0;
};

// Loads the gameplay scene on `place` (the game registered with the engine; the first run's
// set-up is made as for any start in gameplay), runs its first frame and closes the intro
// dialog through its control. False, with `error` set, when the place or the dialog is
// missing.
bool OpenHunt(Automation& automation, HuntPlace place, std::string& error);

// Spends the wallet's coins on the attributes tab as a player saving nothing would: from
// the main menu to the animal selection, then one level of attack, defence, speed and
// health in turn, until a round buys nothing. Returns the levels bought.
int SpendCoinsOnUpgrades(Automation& automation, const CommandTable& commands);

// A plain hunter: plays a visit of the gameplay scene the way a new player does, through
// the console's commands only, so the tests and the balance figures see the game a player
// sees. Every tick it reads `player` and `animals`, runs straight at its quarry holding one
// direction key at a time (W, A, S, D: as a terminal delivers keys) and presses Space
// when the quarry is close. It never uses `kill`, `hit` or a skill.
//
// Its quarry: a fighter that has come close (it fights back), else the nearest animal the
// radar shows, else the nearest animal at all.
class PlainHunter {
 public:
  // What a visit came to.
  struct Outcome {
    bool won = false;     // the success window opened
    bool failed = false;  // the failure window opened (the player died, or time ran out)
    double seconds = 0;   // game time played, at 1/60 s a frame
    int kills = 0;        // every kill of the visit
  };

  // One line of `animals`, as the hunter reads it.
  struct Sighting {
    std::string name;
    std::string kind;
    float x = 0, z = 0, distance = 0;
    bool onRadar = false;
  };

  // Seconds each key is held before the hunter looks again.
  static constexpr double kTickSeconds = 0.05;
  // How close the hunter swings: within reach, or a lunge away.
  static constexpr float kSwingDistance = 3.5f;
  // A fighter this close is fought before anything else.
  static constexpr float kThreatDistance = 5;

  PlainHunter(Automation& automation, const CommandTable& commands);

  // Plays the visit under way (the intro dialog closed) until a result window opens or
  // `limitSeconds` of game time have passed.
  Outcome Play(double limitSeconds);

  // One tick: reads the scene, then holds a key for kTickSeconds or swings. False when
  // there is no player animal to steer.
  bool Tick();

  // Parses one line of `animals` ("Animal_Zebra-3 Zebra 45/45 x=1.00 z=2.00 distance=2.24
  // marker=shown"); nullopt for "none" or a line it cannot read.
  static std::optional<Sighting> ParseAnimal(const std::string& line);

 private:
  std::vector<std::string> Run(const std::string& line);
  const Sighting* Quarry(const std::vector<Sighting>& seen) const;
  std::string KeyToward(float dx, float dz);

  Automation& automation_;
  const CommandTable& commands_;
  std::string key_;  // the direction key held last
};

}  // namespace mf

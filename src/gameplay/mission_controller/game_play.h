#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/singleton.h"
#include "platform/engine/object.h"

namespace mf {

class AudioSource;
class CharactersData;
class CoinManager;
class DiamondManager;
class EventHandlerMaps;
class GamePlayUIHandler;
class GameObject;
class Image;
class MapsData;
struct MissionGroups;
struct Missions;
class PlayerDataManager;
class Text;

// The mission controller: runs one visit to the gameplay scene. It spawns the player's
// animal and opens the intro dialog; when the dialog is closed it spawns the active mission's
// targets with their icons (mission mode) or switches the creature spawner on (survival);
// it runs the optional countdown, ends the visit with success or failure, pays the visit's
// coins, diamonds and experience, and advances and saves the level progress.
//
// The active map, group and mission are the navigator's. A visit ends once: after the
// failure path has run a late MissionSuccess() does nothing, and after success the failure
// path does nothing.
//
// A per-scene singleton (not kept across loads); kill tracking, the HUD and the result
// windows reach it as GamePlay::Instance().
class GamePlay final : public Singleton<GamePlay> {
 public:
  static constexpr const char* kTypeName = "GamePlay";

  // Survival pays this much per kill (Totalkills()).
  static constexpr std::int32_t kSurvivalCoinsPerKill = 50;
  static constexpr std::int32_t kSurvivalXpPerKill = 40;
  // A level-up raises the experience needed for the next one by this much.
  static constexpr std::int32_t kRequiredXpStep = 260;
  // The intro dialog's text in survival (the blanks are part of it).
  static constexpr const char* kSurvivalDialogText = " You have to kill every Animal to gain Coins ";

  // --- Settings of the scene ------------------------------------------------------------
  CharactersData* playersData = nullptr;  // the roster: source of the player's animal template
  MapsData* mapsData = nullptr;           // the catalogue (the navigator's)
  Ref<GameObject> playerPos;              // where the player's animal is placed
  std::string winTopGamePlay;             // template: in-play overlay, created when play starts
  std::string winLevelUp;                 // template: the success window
  std::string winLevelFailed;             // template: the failure window
  Ref<GameObject> DailogCanvas;           // the intro dialog
  Ref<GameObject> MObileCanvas;           // the touch controls, shown while playing
  Ref<Text> DailogText;                   // text of the intro dialog
  Ref<AudioSource> BGSound;               // scene music
  Ref<AudioSource> AttackSound;           // attack sound

  // --- Visit state (starts at 0 / false / empty on every visit) --------------------------
  Ref<GameObject> player;                  // the spawned animal; destroyed on success
  std::vector<Ref<GameObject>> Location;   // setting: target spawn points
  std::int32_t NoOFAnimals = 0;            // targets hunted so far (kill tracking raises it)
  std::int32_t TotalMission = 0;           // missions of the active group (UnlockNextLevel)
  std::int32_t TotalMissionGroup = 0;      // groups of the active map (UnlockNextLevel)
  std::int32_t locs = 0;                   // spawn point drawn for the last target
  std::int32_t Gold = 0;                   // coins of the visit
  std::int32_t Daimond = 0;                // diamonds of the visit (0 in survival)
  std::int32_t RewardXp = 0;               // experience of the visit
  std::int32_t DisplayTotalKills = 0;      // every kill of the visit, targets or not
  Ref<EventHandlerMaps> eventHandlerMaps;  // found when the controller wakes
  Ref<GameObject> wildlifeSpawner;         // setting: the creature spawner, inactive until survival
  Ref<GameObject> TargetAiCanvas;          // setting: the target panel
  std::string AiImage;                     // setting, template: one target icon
  std::vector<Ref<GameObject>> AiImagePosition;  // setting: icon slots, slot k for target k
  std::vector<Ref<Image>> AiSpawnImage;    // the target icons, one per target entry, same order
  Ref<PlayerDataManager> playerDataManager;  // found when the controller wakes
  Ref<CoinManager> coinManager;              // found when the controller wakes
  Ref<DiamondManager> diamondManager;        // found when the controller wakes
  std::string lastLevelWePlayed;             // active mission's name when the visit began
  std::string lastMissionGroupWePlayed;      // active group's name when the visit began
  bool Starter = false;                      // the countdown is running
  float totalTime = 0;                       // seconds left on the countdown
  std::int32_t id = 0;                       // 1 once the failure path has run

  // The controller of the visit under way: the registered one, else the one found in the
  // loaded scenes; nullptr outside gameplay (unlike Instance(), it never creates one).
  static GamePlay* Current() {
    if (GamePlay* live = m_instance.get()) return live;
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindObjectOfType<GamePlay>() : nullptr;
  }

  // --- Lifecycle ---------------------------------------------------------------------------
  // Registers; finds the navigator, the profile manager and the two wallets of the loaded
  // scenes; time scale 1; hides the touch controls.
  void Awake() override;
  // Banner (once per stay in gameplay), time scale 1, spawns the player's animal with the
  // intro dialog, sets the volumes, logs "maP id== <map>moDE id== <group>miSSION id=== <mission>"
  // at error level and records the mission's and the group's names.
  void Start() override;
  // The countdown: while Starter, totalTime goes down by the scaled frame time and the HUD's
  // Timetxt shows it as "mm:ss"; below 0 (exactly 0 does not count) it fails the visit.
  void Update() override;

  // --- Operations ----------------------------------------------------------------------------
  // Spawns roster animal `index_` at playerPos with the profile's attributes applied, writes
  // the intro text (survival's fixed one, else the mission's Description), shows the
  // animal's effect and the intro dialog.
  void InitPlayer(int index_);
  // Starts play: hides the dialog, creates the overlay, shows the touch controls. Survival:
  // hides the target panel and the timer, switches the spawner on. Mission mode: takes the
  // mission's rewards as the visit's figures, spawns each target at a random spawn point
  // (clearing its iskilled) with its icon in its slot, and starts the countdown when the
  // mission is timed (else hides the timer). A second call does nothing.
  void CloseDailoge();
  // The failure path, once per visit and never after success. Survival: the window shows and
  // LevelSystem() pays the visit's coins and experience (0 diamonds). Creates the failure
  // window (in mission mode with its advice line after a death to a fighter), then asks for
  // the rectangle and an interstitial.
  void MissionFailed();
  // Success, once per visit and never after the failure path: stops the countdown, pays
  // (LevelSystem()), hides the minimap, removes the player's animal, creates the success
  // window with the visit's figures, asks for an interstitial and the rectangle, and
  // advances and saves the progress (UnlockNextLevel()).
  void MissionSuccess();
  // Pays Gold and Daimond into the wallets and RewardXp into the profile; at most one level
  // per call (the surplus experience is dropped, the next level needs 260 more); saves the
  // profile. The figures are not cleared, so each call pays them again.
  void LevelSystem();
  // Marks the active mission completed and moves the selection on: to the next mission of
  // the group, or, after the group's last mission, to the next group and its first mission
  // (nothing more after the map's last group, told by its position; maps are never opened
  // here). Saves the progress under "SaveMapData".
  void UnlockNextLevel();
  // A survival kill: 50 coins and 40 experience more for the visit.
  void Totalkills();
  // Pays the visit a second time and shows it on the success window: its coins and
  // diamonds as they are, twice its experience.
  void doubreard();
  // LevelSystem() once more, without touching any window.
  void Doublerewards();
  // Starts (or resumes) the countdown from totalTime.
  void StartTime();
  // Plays the attack sound once.
  void AttacksoundPlay();

  // --- Queries -------------------------------------------------------------------------------
  // The navigator's active group and mission (nullptr without a navigator or a selection).
  MissionGroups* ActiveGroup() const;
  Missions* ActiveMission() const;
  // The active group is a survival group.
  bool IsSurvival() const;
  // True once play has started (the dialog was closed).
  bool playing() const { return playing_; }
  // True once the visit has ended with success or failure.
  bool visitEnded() const { return succeeded_ || id != 0; }
  // The success window's object created by MissionSuccess(), while it is up.
  GameObject* successWindow() const { return successWindow_.get(); }

  // `seconds` as the countdown shows it: minutes within the hour and whole seconds, two
  // digits each ("mm:ss"); fractions dropped, no sign (3725 -> "02:05", -0.5 -> "00:00").
  static std::string FormatCountdown(float seconds);

 private:
  // Writes the four figures into a result or pause window.
  static void WriteFigures(GameObject* window, std::int32_t gold, const std::string& diamonds,
                           std::int32_t kills, std::int32_t reward);
  GameObject* CreateWindow(const std::string& templateName);
  // After a mission lost to a fighter: the failure window's advice line names the attribute
  // that would have helped (FailureAdvice). Nothing for a countdown run out.
  void WriteAdvice(GameObject* window) const;
  // Shows or hides the HUD's timer panel.
  void ShowTimer(bool shown);
  // The player's animal as spawned: named for the hosts, the profile's attributes applied
  // (AnimalStatsFromProfile), every swing playing the attack sound.
  void PrepareAnimal(GameObject& animal);

  bool playing_ = false;
  bool succeeded_ = false;
  Ref<GameObject> successWindow_;
  Ref<GamePlayUIHandler> hud_;  // the scene's HUD, found on the first frame
};

}  // namespace mf

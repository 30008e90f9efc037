/*
 * Runs one visit to the hunt from spawn to payout. Start spawns the chosen animal and opens a
 * dialog; CloseDailoge then begins play, with either a mission's targets and an optional countdown
 * or the survival spawner. MissionFailed and MissionSuccess compete to end the visit, and the
 * first one wins. LevelSystem pays out the shared Gold, Daimond and RewardXp, so these must be set
 * before it is called. UnlockNextLevel follows the payout because it can move the navigator, from
 * which the active mission and group are read.
 */
#include "gameplay/mission_controller/game_play.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ads/ad_manager.h"
#include "data/catalogue.h"
#include "data/characters_data.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/global_value.h"
#include "data/navigator.h"
#include "data/player_data.h"
#include "data/player_data_manager.h"
#include "data/saturating_add.h"
#include "gameplay/hud/game_play_ui_handler.h"
#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/player_handler.h"
#include "gameplay/kill_tracking/player_health_system.h"
#include "gameplay/popups/failure_advice.h"
#include "gameplay/popups/popup_handler.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/image.h"
#include "platform/engine/save_batch.h"
#include "platform/engine/text.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_controller.h"
#include "platform/packages/animal_stats.h"

namespace mf {

namespace {

// Time scale of normal play.
constexpr float kNormalTimeScale = 1.0f;

AdsAdmob* Ads() { return AdsAdmob::Instance.get(); }

}  // namespace

void GamePlay::Awake() {
  Singleton::Awake();
  Engine& e = engine();
  eventHandlerMaps = e.FindObjectOfType<EventHandlerMaps>();
  playerDataManager = e.FindObjectOfType<PlayerDataManager>();
  coinManager = e.FindObjectOfType<CoinManager>();
  diamondManager = e.FindObjectOfType<DiamondManager>();
  e.time().SetTimeScale(kNormalTimeScale);
  // The controls stay hidden until CloseDailoge shows them.
  if (GameObject* canvas = MObileCanvas.get()) canvas->SetActive(false);
}

void GamePlay::Start() {
  hud_ = engine().FindObjectOfType<GamePlayUIHandler>();
  if (AdsAdmob* ads = Ads()) {
    ads->HideRectangle();
    // Once per stay in gameplay: Home on a window clears the flag.
    if (!ads->AlreadyDisplay) {
      ads->ShowBanner();
      ads->AlreadyDisplay = true;
    }
  }
  engine().time().SetTimeScale(kNormalTimeScale);
  // Without a roster, InitPlayer gets 0, logs its error and spawns nothing; the dialog still
  // opens.
  InitPlayer(playersData ? playersData->CurrentPlayerIndex() : 0);
  if (AudioSource* music = BGSound.get()) music->SetVolume(GlobalValue::BgVolume());
  if (AudioSource* attack = AttackSound.get()) attack->SetVolume(GlobalValue::SoundVolume());

  EventHandlerMaps* navigator = eventHandlerMaps.get();
  const Maps* map = navigator ? navigator->ActiveMap() : nullptr;
  const MissionGroups* group = ActiveGroup();
  const Missions* mission = ActiveMission();
  engine().log().Error("maP id== " + std::to_string(map ? map->Id : 0) + "moDE id== " +
                       std::to_string(group ? group->Id : 0) + "miSSION id=== " +
                       std::to_string(mission ? mission->Id : 0));
  lastLevelWePlayed = mission ? mission->name : std::string();
  lastMissionGroupWePlayed = group ? group->name : std::string();
}

// Spawns the roster animal at the spawn point, or at the world origin unturned when there is none.
// An index outside the roster leaves player empty, and the steps after it check for that.
void GamePlay::InitPlayer(int index_) {
  if (playersData && index_ >= 0 && index_ < static_cast<int>(playersData->characters.size())) {
    const Characters& animal = playersData->characters[static_cast<std::size_t>(index_)];
    GameObject* spawn = playerPos.get();
    const Vector3 at = spawn ? spawn->transform().position() : Vector3{};
    const Quaternion facing = spawn ? spawn->transform().rotation() : Quaternion::Identity();
    player = engine().Instantiate(animal.characterObject, at, facing);
    if (GameObject* spawned = player.get()) PrepareAnimal(*spawned);
  } else {
    engine().log().Error("GamePlay: no roster animal at position " + std::to_string(index_));
  }

  if (Text* text = DailogText.get()) {
    const Missions* mission = ActiveMission();
    // A survival group shows the fixed text; otherwise the mission's description is used, or an
    // empty text without a mission.
    text->SetText(IsSurvival() ? std::string(kSurvivalDialogText)
                               : (mission ? mission->Description : std::string()));
  }
  if (GameObject* animal = player.get()) {
    if (auto* handler = animal->GetComponent<PLayerHandler>()) {
      if (GameObject* effect = handler->Effect.get()) effect->SetActive(true);
    }
  }
  if (GameObject* dialog = DailogCanvas.get()) dialog->SetActive(true);
}

void GamePlay::CloseDailoge() {
  if (playing_) return;  // the dialog's control starts play once
  playing_ = true;
  Engine& e = engine();
  if (GameObject* dialog = DailogCanvas.get()) dialog->SetActive(false);
  if (!winTopGamePlay.empty()) e.Instantiate(winTopGamePlay);
  if (GameObject* canvas = MObileCanvas.get()) canvas->SetActive(true);

  // Survival sets neither the rewards nor Starter: Totalkills builds the rewards up kill by kill,
  // and no countdown begins here.
  if (IsSurvival()) {
    if (GameObject* panel = TargetAiCanvas.get()) panel->SetActive(false);
    ShowTimer(false);
    if (GameObject* spawner = wildlifeSpawner.get()) spawner->SetActive(true);
    return;
  }

  Missions* mission = ActiveMission();
  if (!mission) return;
  const std::size_t n = mission->animals.size();
  // One entry per target, so index k means the same target here and in the mission's list; a
  // target without an icon keeps an empty reference.
  AiSpawnImage.assign(n, Ref<Image>());
  if (GameObject* panel = TargetAiCanvas.get()) panel->SetActive(true);

  // Copied now and paid later by LevelSystem, so the result window and the payout use the same
  // numbers.
  Gold = mission->rewardCoins;
  Daimond = mission->rewardDiamond;
  RewardXp = mission->rewardXP;

  for (std::size_t k = 0; k < n; ++k) {
    Animals& target = mission->animals[k];
    // Each target draws its own place, so two targets can share one. An empty Location list gives
    // a null spawn.
    locs = e.random().Range(0, static_cast<int>(Location.size()));
    GameObject* spawn = Location.empty() ? nullptr : Location[static_cast<std::size_t>(locs)].get();
    e.Instantiate(target.animals, spawn);
    // The entry belongs to the mission data and outlives this visit, so a mark from an earlier
    // attempt would otherwise still count.
    target.iskilled = false;
    // Targets beyond the listed positions get a null slot, and their icon is created without a
    // parent.
    GameObject* slot = k < AiImagePosition.size() ? AiImagePosition[k].get() : nullptr;
    if (GameObject* icon = AiImage.empty() ? nullptr : e.Instantiate(AiImage, slot)) {
      Image* image = icon->GetComponent<Image>();
      if (image) image->picture = target.AnimalImage;
      AiSpawnImage[k] = image;
    }
  }

  // In the other time modes Starter is not set here, so Update returns at once and the mission has
  // no time limit.
  if (mission->Timemode == TimeMode::Normal) {
    ShowTimer(true);
    Starter = true;
    totalTime = static_cast<float>(mission->TotalTime);
  } else {
    ShowTimer(false);
  }
}

// Counts down in the engine's frame time, so the time scale affects the mission clock.
void GamePlay::Update() {
  if (!Starter) return;
  totalTime -= engine().time().deltaTime();
  if (GamePlayUIHandler* hud = hud_.get()) {
    if (Text* clock = hud->Timetxt.get()) clock->SetText(FormatCountdown(totalTime));
  }
  if (totalTime < 0) {
    totalTime = 0;
    // If the visit is already decided, the guard in MissionFailed turns this into a no-op.
    MissionFailed();
    Starter = false;
  }
}

void GamePlay::MissionFailed() {
  // An id of 0 together with succeeded_ false means undecided. Setting id also blocks a success
  // still waiting out its delay: if the animal dies in the 3 seconds after the last kill, the
  // failure stands.
  if (id != 0 || succeeded_) return;
  id = 1;
  // Survival figures are written after the window exists (a template cannot be edited).
  if (IsSurvival()) LevelSystem();
  // May be null when no template is set; WriteFigures and WriteAdvice both accept that.
  GameObject* window = CreateWindow(winLevelFailed);
  engine().messages().Post(IsSurvival() ? "Hunt over: " + std::to_string(DisplayTotalKills) + " kills, +" +
                                              std::to_string(Gold) + " coins"
                                        : std::string("Mission failed"));
  if (IsSurvival()) {
    WriteFigures(window, Gold, "0", DisplayTotalKills, RewardXp);
  } else {
    WriteAdvice(window);
  }
  if (AdsAdmob* ads = Ads()) {
    ads->ShowRectangle();
    ads->ShowInterStitial();
  }
}

void GamePlay::MissionSuccess() {
  if (succeeded_ || id != 0) return;
  succeeded_ = true;
  Starter = false;
  // The rewards, the profile and the unlocked mission reach the disk together.
  SaveBatch batch(engine());
  // Pays while Gold, Daimond and RewardXp still hold the single reward; the window below shows the
  // same figures.
  LevelSystem();
  if (GamePlayUIHandler* hud = hud_.get()) {
    if (GameObject* map = hud->miniMap.get()) map->SetActive(false);
  }
  if (GameObject* animal = player.get()) engine().Destroy(animal);
  // Kept in a member so that doubreard can rewrite the figures later.
  successWindow_ = CreateWindow(winLevelUp);
  WriteFigures(successWindow_.get(), Gold, std::to_string(Daimond), DisplayTotalKills, RewardXp);
  if (AdsAdmob* ads = Ads()) {
    ads->ShowInterStitial();
    ads->ShowRectangle();
  }
  // After this the active mission may be the next one. The message below is still right because
  // Gold and Daimond are copies made when play began.
  UnlockNextLevel();
  std::string paid = "Mission complete: +" + std::to_string(Gold) + " coins";
  if (Daimond > 0) paid += ", +" + std::to_string(Daimond) + " diamonds";
  engine().messages().Post(std::move(paid));
}

// Adds the current Gold, Daimond and RewardXp to the player's totals. It does not clear them, so a
// second call pays the same amounts again; the doubled reward relies on this.
void GamePlay::LevelSystem() {
  // Every payment (a mission's reward, the Double reward, a survival payout) lands with
  // the experience in the profile, or neither does.
  SaveBatch batch(engine());
  if (CoinManager* coins = coinManager.get()) coins->SetCoin(SaturatingAdd(coins->Coin(), Gold));
  if (DiamondManager* diamonds = diamondManager.get()) {
    diamonds->SetDiamond(SaturatingAdd(diamonds->Diamond(), Daimond));
  }
  PlayerDataManager* manager = playerDataManager.get();
  if (!manager) manager = PlayerDataManager::Instance();
  PlayerData* profile = manager ? manager->playerData : nullptr;
  if (!profile) return;
  Player& p = profile->player;
  p.currentXP = SaturatingAdd(p.currentXP, RewardXp);
  // A level-up sets the experience to 0 without carrying the surplus over, and one payment raises
  // the level by one at most. With 90 of 100 and a reward of 30, the sum 120 gives one level and 0
  // experience, and the next level needs kRequiredXpStep more.
  if (p.currentXP >= p.requiredXP) {
    p.currentXP = 0;
    p.playerLevel = SaturatingAdd(p.playerLevel, 1);
    p.requiredXP = SaturatingAdd(p.requiredXP, kRequiredXpStep);
  }
  profile->SaveData();
}

// Marks the active mission completed and opens what follows: the next mission of the group or,
// after the last one, the first mission of the next group.
void GamePlay::UnlockNextLevel() {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  Maps* map = navigator ? navigator->ActiveMap() : nullptr;
  MissionGroups* group = ActiveGroup();
  Missions* mission = ActiveMission();
  if (!map || !group || !mission) return;
  engine().log().Info("Map " + map->name + " (Id " + std::to_string(map->Id) + ")");

  std::vector<MissionGroups>& G = map->missionGroups;
  std::vector<Missions>& M = group->missions;
  // Ids serve as zero-based positions in their lists and are not range-checked here, so the
  // catalogue must keep each Id equal to its index.
  const std::size_t g = static_cast<std::size_t>(group->Id);
  const std::size_t m = static_cast<std::size_t>(mission->Id);
  TotalMission = static_cast<std::int32_t>(M.size());
  TotalMissionGroup = static_cast<std::int32_t>(G.size());
  M[m].Completed = true;

  MapsData* catalogue = mapsData ? mapsData : navigator->mapsData;
  // The selected flag moves forward with progress, so on the last mission it means the group is
  // finished. In a group of three, finishing mission 0 selects 1, finishing 1 selects 2, and
  // finishing 2 arrives here.
  if (M.back().selected) {
    // Whether this is the map's last group is told by its position. A group's `selected`
    // flag moves only when a group is chosen, so the last group keeps it from a visit to it
    // while the player goes on with an earlier one: read as "this is the last group", it
    // would leave a finished group open and the next one locked.
    if (g + 1 < G.size()) {
      G[g].Completed = true;
      G[g + 1].unlock = true;
      G[g + 1].selected = true;
      if (!G[g + 1].missions.empty()) {
        G[g + 1].missions.front().unlock = true;
        G[g + 1].missions.front().selected = true;
      }
      // The flags of the next group and its first mission are set before the navigator switches to
      // that group.
      navigator->ChangeMissionGroup(static_cast<int>(g + 1));
    }
  } else if (m + 1 < M.size()) {
    engine().log().Info("MIssion NO= " + std::to_string(TotalMission));
    M[m + 1].unlock = true;
    M[m].selected = false;
    M[m + 1].selected = true;
    navigator->NextMission();
  }
  // Saved after all the flags have changed, and also when nothing was unlocked, since the finished
  // mission was still marked completed.
  if (catalogue) catalogue->SaveGame("");
}

// Adds one kill's pay to the running totals; the money reaches the player when MissionFailed calls
// LevelSystem. The sums saturate, so a long hunt cannot overflow them.
void GamePlay::Totalkills() {
  Gold = SaturatingAdd(Gold, kSurvivalCoinsPerKill);
  RewardXp = SaturatingAdd(RewardXp, kSurvivalXpPerKill);
}

void GamePlay::doubreard() {
  engine().log().Info("mmmmm");
  engine().messages().Post("Reward doubled");
  // The coins and diamonds stay as the mission pays them; the experience shows twice.
  WriteFigures(successWindow_.get(), Gold, std::to_string(Daimond), DisplayTotalKills,
               SaturatingAdd(RewardXp, RewardXp));
  // The second payment of the same reward. A mission worth 100 coins and 20 experience has now
  // paid 200 and 40, while the window shows 100 and 40.
  LevelSystem();
}

// Pays the current reward once more without rewriting the window or posting a message.
void GamePlay::Doublerewards() { LevelSystem(); }

// Lets Update count down from whatever totalTime holds; the time itself is not set here.
void GamePlay::StartTime() { Starter = true; }

void GamePlay::AttacksoundPlay() {
  if (AudioSource* attack = AttackSound.get()) attack->Play();
}

// Asked of the navigator on each call rather than stored, so the answer changes once
// UnlockNextLevel has moved on.
MissionGroups* GamePlay::ActiveGroup() const {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  return navigator ? navigator->ActiveMissionGroup() : nullptr;
}

Missions* GamePlay::ActiveMission() const {
  EventHandlerMaps* navigator = eventHandlerMaps.get();
  return navigator ? navigator->ActiveMission() : nullptr;
}

// Without a navigator or an active group this is false, so callers then take the mission path.
bool GamePlay::IsSurvival() const {
  const MissionGroups* group = ActiveGroup();
  return group && group->modeType == Mode::Survival;
}

// Hours are dropped: 125.7 becomes 125 and gives 02:05, and 3725 also gives 02:05. A value just
// below 0, as on the countdown's last frame, gives 00:00.
std::string GamePlay::FormatCountdown(float seconds) {
  // Whole seconds toward zero, no sign: a time span's minutes-within-the-hour and seconds.
  const double whole = std::trunc(std::fabs(static_cast<double>(seconds)));
  // Huge or infinite values become 0 first, because converting a double outside the integer's
  // range is undefined.
  const long long total = whole > 1e15 ? 0 : static_cast<long long>(whole);
  char text[8];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (total / 60) % 60, total % 60);
  return text;
}

void GamePlay::WriteFigures(GameObject* window, std::int32_t gold, const std::string& diamonds,
                            std::int32_t kills, std::int32_t reward) {
  if (auto* popup = window ? window->GetComponent<PopupHandler>() : nullptr) {
    popup->SetFigures(gold, diamonds, kills, reward);
  }
}

// Replaces the window's advice line when the animal was killed by a known hunter; if a link in
// that chain is missing, the line keeps its text.
void GamePlay::WriteAdvice(GameObject* window) const {
  auto* popup = window ? window->GetComponent<PopupHandler>() : nullptr;
  Text* line = popup ? popup->txtAdvice.get() : nullptr;
  GameObject* animal = player.get();
  if (!line || !animal) return;
  const auto* health = animal->GetComponent<PlayerHealthSystem>();
  const auto* target = animal->GetComponent<AiTarget>();
  const AiAgent* killer = target ? target->lastAttacker() : nullptr;
  // A non-null kind implies a non-null killer, so the test below can read killer->prey after it
  // has checked kind.
  const auto* kind = killer ? killer->GetComponentInParent<AiAnimalControler>() : nullptr;
  // Only a death to a fighter has a lesson; a countdown run out does not say.
  if (!health || health->CurrentHealth > 0 || !kind || killer->prey) return;
  // The killer's remaining share of health: 30 of 120 gives 0.25. A full health of 0 counts as
  // unhurt, which avoids a division by zero.
  const float left = killer->fullHealth > 0 ? killer->health() / killer->fullHealth : 1.0f;
  line->SetText(FailureAdvice(kind->animaltype, left));
}

void GamePlay::ShowTimer(bool shown) {
  if (GamePlayUIHandler* hud = hud_.get()) {
    if (GameObject* timer = hud->Timer.get()) timer->SetActive(shown);
  }
}

void GamePlay::PrepareAnimal(GameObject& animal) {
  // The hosts follow the object named "Player".
  animal.SetName("Player");
  PlayerDataManager* manager = playerDataManager.get();
  const PlayerData* profile = manager ? manager->playerData : nullptr;
  // Without a profile the spawned animal keeps the stats of its template.
  if (profile) {
    const Player& p = profile->player;
    const AnimalStats stats = AnimalStatsFromProfile(static_cast<float>(p.maxDamage), p.maxDefence,
                                                     p.maxMovementSpeed, p.maxAttackSpeed);
    if (auto* controller = animal.GetComponent<AnimalController>()) controller->Apply(stats);
    if (auto* target = animal.GetComponent<AiTarget>()) target->defence = stats.defence;
  }
  if (auto* controller = animal.GetComponent<AnimalController>()) {
    // The callback holds a Ref rather than a bare pointer, so a swing after this controller is
    // destroyed does nothing.
    controller->onSwing.Add([self = Ref<GamePlay>(this)] {
      if (GamePlay* g = self.get()) g->AttacksoundPlay();
    });
  }
}

// An empty template name gives no window; callers pass the null on to the writers, which skip it.
GameObject* GamePlay::CreateWindow(const std::string& templateName) {
  return templateName.empty() ? nullptr : engine().Instantiate(templateName);
}

}  // namespace mf

/*
 * Plays a hunt by itself through the console commands, and can also open a chosen mission and
 * spend coins on upgrades. Play repeats Tick until a win or fail window shows or the time is up.
 * Each Tick reads the player and animals lines, picks a quarry, swings when it is near and holds
 * one movement key toward it, with key_ carried over to the next tick. The text of those two
 * commands is therefore an interface parsed here. Play does not start a mission; OpenHunt does.
 */
#include "hosts/plain_hunter.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "content/scenes.h"
#include "data/catalogue.h"
#include "data/game_data.h"
#include "data/navigator.h"
#include "gameplay/mission_controller/game_play.h"
#include "hosts/command_runner.h"
#include "hosts/command_table.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"

namespace mf {

namespace {

// The kinds that flee rather than fight, as `animals` names them.
bool IsPrey(std::string_view kind) { return kind == "Zebra" || kind == "Gazelle" || kind == "Giraffel"; }

// The number after "key=" among `words`, or nullopt.
std::optional<float> Field(const std::vector<std::string>& words, std::string_view key) {
  for (const std::string& w : words) {
    if (w.size() <= key.size() || w.compare(0, key.size(), key) != 0 || w[key.size()] != '=') continue;
    float v = 0;
    const char* first = w.data() + key.size() + 1;
    // fast_float: not every C++ library the game builds with reads floats with from_chars.
    const auto [end, ec] = fast_float::from_chars(first, w.data() + w.size(), v);
    // The rest of the word must be a number to its end, so "distance=-" is passed over and the
    // search goes on.
    if (ec == std::errc() && end == w.data() + w.size()) return v;
  }
  return std::nullopt;
}

}  // namespace

PlainHunter::PlainHunter(Automation& automation, const CommandTable& commands)
    : automation_(automation), commands_(commands) {}

std::vector<std::string> PlainHunter::Run(const std::string& line) {
  std::vector<std::string> out;
  CommandContext ctx{automation_.engine(), automation_, out};
  std::string error;
  // A failed command gives an empty list, just like one that prints nothing; the error text is
  // dropped. Tick relies on this to notice that there is no player.
  if (!RunCommandLine(commands_, ctx, line, error)) out.clear();
  return out;
}

std::optional<PlainHunter::Sighting> PlainHunter::ParseAnimal(const std::string& line) {
  std::string error;
  const auto words = SplitCommandLine(line, error);
  // The line "none" splits into one word and is turned down here, so an empty scene yields no
  // sightings.
  if (!words || words->size() < 3) return std::nullopt;
  const auto x = Field(*words, "x"), z = Field(*words, "z"), d = Field(*words, "distance");
  if (!x || !z || !d) return std::nullopt;
  Sighting s;
  s.name = (*words)[0];
  s.kind = (*words)[1];
  s.x = *x;
  s.z = *z;
  s.distance = *d;
  s.onRadar = line.ends_with("marker=shown");
  return s;
}

// One pass keeps the nearest of three groups, then prefers a threat within kThreatDistance, then
// an animal on the radar, then any. A marked Zebra at 40 thus beats an unmarked one at 10. The
// result points into seen, which must outlive it; it is null only when seen is empty.
const PlainHunter::Sighting* PlainHunter::Quarry(const std::vector<Sighting>& seen) const {
  const Sighting* threat = nullptr;
  const Sighting* marked = nullptr;
  const Sighting* any = nullptr;
  for (const Sighting& s : seen) {
    if (!IsPrey(s.kind) && s.distance <= kThreatDistance && (!threat || s.distance < threat->distance)) {
      threat = &s;
    }
    if (s.onRadar && (!marked || s.distance < marked->distance)) marked = &s;
    if (!any || s.distance < any->distance) any = &s;
  }
  return threat ? threat : marked ? marked : any;
}

std::string PlainHunter::KeyToward(float dx, float dz) {
  // Keep the key held while the other axis is not clearly longer: a player does not switch
  // keys every few frames on a diagonal.
  const bool alongX = key_ == "A" || key_ == "D";
  // The 1.25 favours the axis in use. For dx 10 and dz 12, a held D stays on x, since 12.5 is at
  // least 12, while a held W stays on z, since 10 is not above 15.
  const bool keepX = alongX ? std::fabs(dx) * 1.25f >= std::fabs(dz) : std::fabs(dx) > std::fabs(dz) * 1.25f;
  return keepX ? (dx >= 0 ? "D" : "A") : (dz >= 0 ? "W" : "S");
}

bool PlainHunter::Tick() {
  const std::vector<std::string> player = Run("player");
  if (player.empty()) return false;
  std::string error;
  const auto words = SplitCommandLine(player.front(), error);
  const auto px = words ? Field(*words, "x") : std::nullopt;
  const auto pz = words ? Field(*words, "z") : std::nullopt;
  if (!px || !pz) return false;

  std::vector<Sighting> seen;
  for (const std::string& line : Run("animals")) {
    if (auto s = ParseAnimal(line)) seen.push_back(std::move(*s));
  }
  const Sighting* quarry = Quarry(seen);
  const int frames = static_cast<int>(std::lround(kTickSeconds * 60));
  if (!quarry) {
    automation_.Step(frames);  // nothing in sight: wait for the world to move
    return true;
  }
  // This command runs a frame of its own, so a tick with a swing lasts one frame longer, and the
  // direction below still comes from positions read before it.
  if (quarry->distance <= kSwingDistance) Run("key Space");
  key_ = KeyToward(quarry->x - *px, quarry->z - *pz);
  Run("hold " + key_ + " " + std::to_string(kTickSeconds));
  return true;
}

PlainHunter::Outcome PlainHunter::Play(double limitSeconds) {
  Outcome out;
  const Time& time = automation_.engine().time();
  const std::int64_t start = time.frameCount();
  const std::int64_t limit = std::llround(limitSeconds * 60);
  const auto shown = [this](const char* window) { return !automation_.FindAll(window).empty(); };
  while (time.frameCount() - start < limit && !shown("winLevelUp") && !shown("winLevelFailed")) {
    // A Tick that returns false has run no frame; without this step the frame count would stand
    // still and the limit would not be reached.
    if (!Tick()) automation_.Step();
  }
  out.won = shown("winLevelUp");
  out.failed = shown("winLevelFailed");
  out.seconds = static_cast<double>(time.frameCount() - start) / 60.0;
  if (const GamePlay* game = GamePlay::Current()) out.kills = game->DisplayTotalKills;
  return out;
}

bool OpenHunt(Automation& automation, HuntPlace place, std::string& error) {
  Engine& engine = automation.engine();
  if (!EngineHost::LoadSceneNow(engine, kGamePlayScene)) {
    error = "the gameplay scene did not load";
    return false;
  }
  EventHandlerMaps* navigator = EventHandlerMaps::Instance();
  MapsData& catalogue = engine.Service<GameData>().mapsData;
  const auto within = [](int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; };
  // The order of the tests matters: each index is checked before it is used to reach the next
  // list.
  if (!navigator || !within(place.map, catalogue.maps.size()) ||
      !within(place.group, catalogue.maps[place.map].missionGroups.size()) ||
      !within(place.mission, catalogue.maps[place.map].missionGroups[place.group].missions.size())) {
    error = "no such mission";
    return false;
  }
  MissionGroups& group = catalogue.maps[place.map].missionGroups[place.group];
  // The navigator gets pointers into the catalogue itself, and all three are set before the next
  // frame runs.
  navigator->SetActiveMap(&catalogue.maps[place.map]);
  navigator->SetActiveMissionGroup(&group);
  navigator->SetActiveMission(&group.missions[place.mission]);
  automation.Step();  // the mission controller starts on that mission
  const Status closed = automation.Click("CloseDailoge");
  if (!closed) {
    error = closed.error();
    return false;
  }
  automation.Step();
  return true;
}

int SpendCoinsOnUpgrades(Automation& automation, const CommandTable& commands) {
  Engine& engine = automation.engine();
  std::vector<std::string> out;
  CommandContext ctx{engine, automation, out};
  std::string error;
  const auto run = [&](const std::string& line) {
    out.clear();
    return RunCommandLine(commands, ctx, line, error);
  };
  const auto coins = [&] {
    return run("text winTopPanel/txtCoins") && !out.empty() ? out.front() : std::string();
  };
  EngineHost::LoadSceneNow(engine, kMainMenuScene);
  run("step 2");
  run("click Play");
  run("step");
  run("click TopButtonsClick1");
  run("step");
  static const char* const kRows[] = {"PlayerAttackManager", "PlayerDefenceManager",
                                      "PlayerSpeedManager", "PlayerHealthManager"};
  int bought = 0;
  // Each round tries every row once, and the rounds stop when a whole one buys nothing. A purchase
  // is recognised only by a change in the coin text, so a click that fails simply counts as none.
  for (bool boughtThisRound = true; boughtThisRound;) {
    boughtThisRound = false;
    for (const char* row : kRows) {
      const std::string before = coins();
      run(std::string("click ") + row + "/btnPlus");
      run("step");
      if (coins() != before) {
        ++bought;
        boughtThisRound = true;
      }
    }
  }
  return bought;
}

}  // namespace mf

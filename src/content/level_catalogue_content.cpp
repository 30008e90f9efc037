/*
 * Turns short rows of targets, seconds and rewards into the full level catalogue. Each MissionRow
 * goes through Mission, which derives the name, Id, objective text, template and icon keys; Group
 * gathers missions, Map gathers groups, and AuthoredMapsData gathers the maps. Ids are positions:
 * a mission's within its group, a group's within its map, a map's within the catalogue, so moving
 * a row changes its number. Map Ids and the opening of the first mission come last, once the list
 * of maps has stopped growing.
 */
#include <string>
#include <utility>
#include <vector>

#include "content/game_data_content.h"

namespace mf {
namespace {

using A = Animaltype;

// How each kind of animal is named in objectives, and its spawn template and icon.
struct Kind {
  // Carries its own article, so a single target reads correctly in the middle of a sentence: "an
  // Elephant", but "the White Lion".
  const char* one;     // "a Zebra"
  const char* plural;  // "Zebras"
  // "Animal_" plus this key must equal a template name registered by
  // RegisterGamePlayAnimalTemplates, so a key changed here has to change there too.
  const char* key;     // template "Animal_<key>", icon "Icon_<key>"
};
// Looks a kind up by its enum value with no range check, so the value must lie below
// kAnimaltypeCount. The table is static, which keeps the returned reference valid after the call.
const Kind& KindOf(Animaltype type) {
  // Rows follow the order of Animaltype. A new kind needs its row here: the array is sized by
  // kAnimaltypeCount, so a row left out at the end would hold null pointers, from which no text
  // can be built.
  static const Kind kKinds[kAnimaltypeCount] = {
      {"a Buffalo", "Buffaloes", "Buffalo"},       {"a Cheetah", "Cheetahs", "Cheetah"},
      {"an Elephant", "Elephants", "Elephant"},    {"a Hippo", "Hippos", "Hippo"},
      {"a Lion", "Lions", "Lion"},                 {"a Rhino", "Rhinos", "Rhino"},
      {"a Zebra", "Zebras", "Zebra"},              {"the White Lion", "White Lions", "WhiteLion"},
      {"a Tiger", "Tigers", "Tiger"},              {"a Hyena", "Hyenas", "Hyena"},
      {"a Gazelle", "Gazelles", "Gazelle"},        {"a Giraffe", "Giraffes", "Giraffe"},
  };
  return kKinds[static_cast<int>(type)];
}

// One mission as the designers fill it in. seconds 0: no countdown.
struct MissionRow {
  // Rows are filled by position, and the four numbers after the targets are all ints, so the
  // compiler won't notice two of them swapped. {{A::Gazelle, A::Gazelle}, 0, 200, 1, 70, ...}
  // means two gazelles, no countdown, 200 coins, 1 diamond and 70 XP. A kind is repeated once for
  // each animal to hunt.
  std::vector<Animaltype> targets;
  int seconds;
  int coins;
  int diamonds;
  int xp;
  // Written as adjacent literals that the compiler joins, so a piece that breaks between words
  // must end in a space. Some texts repeat facts from their row, such as "four minutes" beside 240
  // seconds; change both together.
  const char* description;
};

// "Hunt 2 Gazelles and a Zebra within 4:00", the kinds in order of first appearance.
std::string Objective(const std::vector<Animaltype>& targets, int seconds) {
  // A list of pairs rather than a sorted map, because the text must name the kinds in the order
  // the row lists them.
  std::vector<std::pair<Animaltype, int>> counts;
  for (Animaltype t : targets) {
    auto it = counts.begin();
    while (it != counts.end() && it->first != t) ++it;
    // The first animal of a kind opens an entry, later ones raise its count: Buffalo, Buffalo,
    // hyena becomes (Buffalo, 2), (hyena, 1).
    if (it == counts.end()) {
      counts.emplace_back(t, 1);
    } else {
      ++it->second;
    }
  }
  std::string text = "Hunt ";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // The last kind is joined with " and ", those between with a comma. Four single kinds give
    // "the White Lion, a Lion, a Hyena and a Cheetah"; a lone kind gets no separator.
    if (i > 0) text += i + 1 == counts.size() ? " and " : ", ";
    const Kind& kind = KindOf(counts[i].first);
    text += counts[i].second == 1 ? std::string(kind.one)
                                  : std::to_string(counts[i].second) + " " + kind.plural;
  }
  if (seconds > 0) {
    // Seconds below ten need a leading zero: 120 gives 2 and rest 0, written "2:00", while 200
    // gives 3 and rest 20, written "3:20".
    const int rest = seconds % 60;
    text += " within " + std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
  }
  return text;
}

// Expands one row into a catalogue mission. The position is zero-based and becomes the Id, while
// the shown name counts from one: position 2 gives Id 2 and "Level 3".
Missions Mission(const MissionRow& row, std::size_t position) {
  Missions m;
  m.name = "Level " + std::to_string(position + 1);
  m.Id = static_cast<std::int32_t>(position);
  m.missionObjective = Objective(row.targets, row.seconds);
  m.Description = row.description;
  // One entry per listed target, without merging duplicates: two gazelles give two
  // "Animal_Gazelle" entries, though the objective text counts them as "2 Gazelles".
  for (Animaltype t : row.targets) {
    const Kind& kind = KindOf(t);
    m.animals.push_back({t, false, std::string("Animal_") + kind.key, std::string("Icon_") + kind.key});
  }
  // Follow the condition, not the names: Normal goes with a countdown and InTime with none, in
  // which case TotalTime is 0.
  m.Timemode = row.seconds > 0 ? TimeMode::Normal : TimeMode::InTime;
  m.TotalTime = row.seconds;
  m.rewardCoins = row.coins;
  m.rewardDiamond = row.diamonds;
  m.rewardXP = row.xp;
  return m;
}

// Builds a group without its Id, since only Map knows where the group will stand.
MissionGroups Group(const char* name, const char* image, Mode mode, const std::vector<MissionRow>& rows) {
  MissionGroups g;
  g.name = name;
  g.ModeImage = image;
  g.modeType = mode;
  // The size before the push is the new mission's position, so the Ids run from 0 without gaps.
  for (const MissionRow& row : rows) g.missions.push_back(Mission(row, g.missions.size()));
  return g;
}

// Survival pays per kill, so its one mission has no targets, no timer and no fixed reward.
MissionGroups SurvivalGroup(const char* description) {
  // Reuses Group with a single empty row, which yields one mission with Id 0, an empty animal list
  // and TimeMode::InTime.
  MissionGroups g = Group("Survival", "Mode_Survival", Mode::Survival, {{{}, 0, 0, 0, 0, description}});
  // With no targets, Objective returns just "Hunt ", so the text is replaced here. Its 50 coins
  // and 40 XP are plain words, not read from a setting, and must be edited by hand if the pay per
  // kill changes.
  g.missions.front().missionObjective = "Hunt for as long as you last: every kill pays 50 coins and 40 XP";
  return g;
}

// Takes the groups by value and moves them into the map, then numbers them.
Maps Map(const char* name, const char* image, std::vector<MissionGroups> groups) {
  Maps map;
  map.name = name;
  map.mapImage = image;
  map.missionGroups = std::move(groups);
  // Numbered by place in the list: in the first map Trophy Hunt gets 0, Contract Series 1 and
  // Survival 2.
  for (std::size_t j = 0; j < map.missionGroups.size(); ++j) {
    map.missionGroups[j].Id = static_cast<std::int32_t>(j);
  }
  return map;
}

}  // namespace

// Builds a fresh catalogue on each call, so a caller may change its copy without touching another.
MapsData AuthoredMapsData() {
  MapsData data;

  // In each hunting group of the catalogue, coins and XP rise from row to row and diamonds never
  // drop, so a row put in between should fit its neighbours' rewards. The White Lion appears only
  // in the last mission of such a group. No mission lists more than four targets; the gameplay
  // scene lays out five icon slots for them.
  data.maps.push_back(Map("Amber Savanna", "Map_AmberSavanna", {
      Group("Trophy Hunt", "Mode_TrophyHunt", Mode::MissionMode, {
          {{A::Gazelle}, 0, 100, 0, 50,
           "A lone gazelle grazes at the edge of the amber grass. Stay low, creep close and take "
           "your first trophy."},
          {{A::Zebra}, 120, 150, 0, 60,
           "The zebra herd is restless after the dry season. Single out a straggler before the "
           "herd reaches the river."},
          {{A::Gazelle, A::Gazelle}, 0, 200, 1, 70,
           "Two gazelles have wandered from their herd. They are quick, so cut off their escape "
           "and strike one after the other."},
          {{A::Buffalo}, 150, 250, 1, 80,
           "An old bull buffalo guards the waterhole. He is slow but heavy: strike his flank and "
           "keep clear of his horns."},
          {{A::Zebra, A::Gazelle}, 180, 300, 1, 90,
           "Zebra and gazelle graze side by side under the acacias. Take both before the midday "
           "heat sends them into the shade."},
          {{A::hyena}, 0, 350, 2, 100,
           "A hyena has been stealing from your kills. Follow its cackle through the tall grass "
           "and end the thieving for good."},
          {{A::Giraffel}, 200, 400, 2, 110,
           "A tall giraffe browses the thorn trees by the ridge. One kick of its legs can break "
           "bones, so come at it from behind."},
          {{A::Buffalo, A::Zebra}, 0, 450, 2, 120,
           "A buffalo and a zebra share the same trail to water. Lie in wait on the path and claim "
           "two trophies in one ambush."},
          {{A::hyena, A::hyena}, 150, 500, 3, 130,
           "A pair of hyenas circles your den at dusk. Beat them before full dark, when the rest "
           "of the clan arrives."},
          {{A::Elephant}, 0, 600, 3, 150,
           "A young elephant has strayed from its herd. It is the biggest prey you have faced: "
           "wear it down with patience, not fury."},
          {{A::Gazelle, A::Zebra, A::Gazelle}, 240, 650, 3, 160,
           "A mixed herd crosses the open plain. Two gazelles and a zebra lag behind; pick them "
           "off before the herd closes ranks."},
          {{A::HippoPot}, 0, 700, 4, 170,
           "A hippo has left the river to graze by moonlight. Catch it far from the water, where "
           "it has nowhere to retreat."},
          {{A::Rhinoce}, 180, 750, 4, 180,
           "A black rhino charges anything that moves near its thicket. Sidestep the charge and "
           "strike while it turns."},
          {{A::cheeta}, 120, 800, 4, 190,
           "A cheetah, the fastest hunter on the savanna, wants your territory. Corner it before "
           "it simply runs away from you."},
          {{A::Buffalo, A::Buffalo, A::hyena}, 0, 900, 5, 200,
           "Two buffalo hold off a hyena over a carcass. Let them tire each other out, then take "
           "all three."},
          {{A::Loin}, 240, 1000, 5, 220,
           "A rival lion has claimed the rocky kopje. Climb up, challenge him and win back the "
           "high ground."},
          {{A::Giraffel, A::Zebra, A::Gazelle}, 270, 1100, 6, 240,
           "Giraffe, zebra and gazelle gather at the last full waterhole of the season. Strike "
           "fast: alarm spreads quickly among prey."},
          {{A::Rhinoce, A::HippoPot}, 0, 1200, 6, 260,
           "A rhino and a hippo have trampled the river crossing to mud. Bring down both brutes "
           "and the crossing is yours."},
          {{A::Tiger}, 300, 1350, 7, 280,
           "A tiger that escaped a travelling menagerie now stalks the savanna. It is a stranger "
           "here; show it who rules the grass."},
          {{A::whiteLoin, A::Loin, A::hyena, A::cheeta}, 0, 1500, 8, 300,
           "The White Lion has rallied every rival hunter of the savanna. Defeat it, its lion "
           "ally, the hyena and the cheetah to earn the final trophy."},
      }),
      Group("Contract Series", "Mode_ContractSeries", Mode::MissionMode, {
          {{A::Zebra, A::Zebra}, 90, 200, 1, 80,
           "A herder's contract: two zebras keep breaking through his fences. Deal with them "
           "before sunrise."},
          {{A::hyena}, 0, 250, 1, 90,
           "The village elders want the hyena that raids their goat pens. Pick up its tracks at "
           "the broken gate."},
          {{A::Buffalo}, 120, 300, 2, 100,
           "A road crew needs a stubborn buffalo off the new track. Clear the way before the "
           "trucks arrive."},
          {{A::Gazelle, A::Gazelle, A::Gazelle}, 0, 350, 2, 110,
           "The ranger station asks you to thin out the gazelles grazing on its airstrip. Three "
           "will do."},
          {{A::cheeta, A::hyena}, 180, 400, 3, 120,
           "A cheetah and a hyena are fighting over a stolen kill next to the lodge. Settle it "
           "before the tourists wake."},
          {{A::Elephant}, 0, 450, 3, 130,
           "A crop-raiding elephant flattens a farm every night. The farmers have paid in "
           "advance; do not let them down."},
          {{A::Giraffel, A::Buffalo}, 210, 500, 4, 140,
           "A film crew wants a giraffe and a buffalo out of its shot before the golden hour "
           "ends. Time is money."},
          {{A::HippoPot, A::HippoPot}, 0, 550, 4, 150,
           "Two hippos have capsized the ferry twice this week. The ferryman's reward is "
           "generous."},
          {{A::Rhinoce, A::Tiger}, 240, 600, 5, 160,
           "A rhino and the runaway tiger block the pass. The trading caravan leaves in four "
           "minutes, with or without a clear road."},
          {{A::Loin, A::whiteLoin, A::Elephant}, 0, 700, 6, 180,
           "The last contract: the White Lion, a lion of its pride and an elephant bodyguard hold "
           "the sacred grove. Break their hold."},
      }),
      SurvivalGroup("The savanna teems with animals, and every one of them is fair game. There is "
                    "no list and no clock: hunt until you drop and see how far you get."),
  }));

  // A shorter map with one hunting group, so its survival group gets Id 1 here, not 2. Code that
  // looks for survival should go by modeType rather than by a fixed Id.
  data.maps.push_back(Map("Marrowfen Delta", "Map_MarrowfenDelta", {
      Group("Delta Hunt", "Mode_DeltaHunt", Mode::MissionMode, {
          {{A::HippoPot}, 0, 300, 1, 100,
           "Mist hangs over the reed beds of the delta. A hippo wallows in the shallows; wait for "
           "it to come ashore."},
          {{A::Buffalo, A::Buffalo}, 150, 350, 1, 110,
           "Water buffalo graze knee-deep in the flooded meadows. The mud slows you both: strike "
           "before they reach the deep channel."},
          {{A::Zebra, A::Gazelle}, 0, 400, 2, 120,
           "A zebra and a gazelle swim the channel at dawn. Meet them on the far bank while they "
           "are still tired."},
          {{A::hyena, A::hyena, A::hyena}, 200, 450, 2, 130,
           "A hyena clan has moved into the fen. Three of them patrol the dikes; scatter them "
           "before they surround you."},
          {{A::Elephant, A::HippoPot}, 0, 550, 3, 150,
           "An elephant and a hippo quarrel over the last dry island. Let them exhaust each other, "
           "then finish both."},
          {{A::Rhinoce}, 120, 600, 3, 160,
           "A rhino is stuck in the marsh mud. It will not stay stuck for long, so hurry."},
          {{A::Tiger, A::Buffalo}, 270, 700, 4, 180,
           "A swamp tiger stalks buffalo among the mangroves. Beat it to the prey, then turn on "
           "the tiger itself."},
          {{A::whiteLoin, A::HippoPot, A::Buffalo, A::Elephant}, 0, 850, 5, 200,
           "The White Lion has crossed into the delta with giants at its side. Drive it and its "
           "hippo, buffalo and elephant out of the fen."},
      }),
      SurvivalGroup("Floodwater has pushed every animal of the delta onto the same few islands. "
                    "Hold your ground in the reeds and hunt whatever comes ashore."),
  }));

  // Rewards start higher than on the earlier maps: the first mission pays 400 coins, against 100
  // on the savanna and 300 in the delta.
  data.maps.push_back(Map("Thornback Highlands", "Map_ThornbackHighlands", {
      Group("Highland Hunt", "Mode_HighlandHunt", Mode::MissionMode, {
          {{A::Giraffel}, 120, 400, 2, 120,
           "Acacias cling to the steep highland slopes. A giraffe feeds on the ridge: climb fast "
           "and catch it off balance."},
          {{A::Gazelle, A::Gazelle}, 0, 450, 2, 130,
           "Mountain gazelles leap from rock to rock. Wait where the trail narrows and strike as "
           "they pass."},
          {{A::cheeta}, 150, 500, 3, 140,
           "A cheetah hunts the high meadows. On rocky ground it cannot sprint; press it into the "
           "boulders."},
          {{A::Zebra, A::Zebra, A::Buffalo}, 0, 550, 3, 150,
           "Two zebras and a buffalo shelter from the wind in a narrow gorge. There is only one "
           "way out: guard it."},
          {{A::Tiger}, 180, 650, 4, 170,
           "Snow has driven a tiger down from the peaks. It is starving and dangerous; end the "
           "hunt before it finds you first."},
          {{A::Rhinoce, A::Rhinoce}, 0, 750, 4, 180,
           "Two rhinos fight over the plateau's only spring. Turn their fury against each other "
           "and take them both."},
          {{A::Loin, A::hyena, A::cheeta}, 300, 850, 5, 200,
           "A lion, a hyena and a cheetah have made a truce to push you off the mountain. Break "
           "it one hunter at a time."},
          {{A::whiteLoin, A::Tiger, A::Elephant, A::Giraffel}, 0, 1000, 6, 240,
           "At the summit the White Lion waits with a tiger, an elephant and a giraffe. Win here "
           "and every land from the savanna to the peaks is yours."},
      }),
      SurvivalGroup("Night falls on the highlands and the cold makes every animal desperate. "
                    "Survive the long dark, one hunt at a time."),
  }));

  // Amber Savanna gets 0, Marrowfen Delta 1 and Thornback Highlands 2.
  for (std::size_t i = 0; i < data.maps.size(); ++i) data.maps[i].Id = static_cast<std::int32_t>(i);

  // Shipped in a new player's state: only the first map, group and mission are open.
  Maps& first = data.maps.front();
  // The reference points into data.maps, so it must be taken after the last push_back: a growing
  // vector may move its elements and leave it dangling.
  first.unlock = first.selected = true;
  // What opens is picked by place, not by name: the first group listed in the first map, now
  // Trophy Hunt. Putting another map or group in front changes where a new player starts, and none
  // of these lists may be empty, since front() needs an element.
  MissionGroups& group = first.missionGroups.front();
  group.unlock = group.selected = true;
  // This is "Level 1", the single gazelle with no countdown.
  group.missions.front().unlock = group.missions.front().selected = true;
  return data;
}

}  // namespace mf

/*
 * Checks the built-in game data for the rules the game depends on: ids that match positions,
 * rising rewards and prices, and a start state fit for a new player. The catalogue, roster and
 * profile tests call the authoring functions directly and need no engine. Only the last test uses
 * one, to see that installing puts the same data into the shared GameData service. Checks on sizes
 * use ASSERT where later lines index into the lists.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/game_data_content.h"
#include "data/game_data.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

TEST(AuthoredCatalogue, HoldsWhatTheGameReliesOn) {
  const MapsData data = AuthoredMapsData();
  ASSERT_GE(data.maps.size(), 3u);
  // Both sets gather values over the whole catalogue and are compared with totals after the loops.
  std::set<Animaltype> kinds;
  std::set<std::string> descriptions;
  std::size_t missionCount = 0;
  for (std::size_t i = 0; i < data.maps.size(); ++i) {
    const Maps& map = data.maps[i];
    SCOPED_TRACE(map.name);
    // Ids equal list positions at each level (map, group and mission), so inserting or reordering
    // an entry means renumbering those after it.
    EXPECT_EQ(map.Id, static_cast<int>(i));
    EXPECT_FALSE(map.name.empty());
    EXPECT_FALSE(map.mapImage.empty());
    int missionGroups = 0, survivalGroups = 0;
    for (std::size_t j = 0; j < map.missionGroups.size(); ++j) {
      const MissionGroups& group = map.missionGroups[j];
      SCOPED_TRACE(group.name);
      EXPECT_EQ(group.Id, static_cast<int>(j));
      EXPECT_FALSE(group.ModeImage.empty());
      ASSERT_FALSE(group.missions.empty());
      const bool survival = group.modeType == Mode::Survival;
      ++(survival ? survivalGroups : missionGroups);
      bool timed = false, untimed = false;
      for (std::size_t k = 0; k < group.missions.size(); ++k) {
        const Missions& m = group.missions[k];
        SCOPED_TRACE(m.Description);
        ++missionCount;
        EXPECT_EQ(m.Id, static_cast<int>(k));
        // Names count from one while ids count from zero: the mission with Id 0 is "Level 1".
        EXPECT_EQ(m.name, "Level " + std::to_string(k + 1));
        EXPECT_FALSE(m.missionObjective.empty());
        EXPECT_GT(m.Description.size(), 40u);
        descriptions.insert(m.Description);
        // Survival missions list no animals and are exempt from the target, time limit and reward
        // rules below.
        if (survival) {
          EXPECT_TRUE(m.animals.empty());
          EXPECT_EQ(m.Timemode, TimeMode::InTime);
          continue;
        }
        EXPECT_GE(m.animals.size(), 1u);
        EXPECT_LE(m.animals.size(), 4u);
        for (const Animals& a : m.animals) {
          kinds.insert(a.type);
          EXPECT_FALSE(a.iskilled);
          EXPECT_FALSE(a.animals.empty());
          EXPECT_FALSE(a.AnimalImage.empty());
        }
        // Despite the names, Normal marks the missions with a time limit, here 60 to 300 in
        // TotalTime, and InTime marks those without one.
        if (m.Timemode == TimeMode::Normal) {
          timed = true;
          EXPECT_GE(m.TotalTime, 60);
          EXPECT_LE(m.TotalTime, 300);
        } else {
          untimed = true;
          EXPECT_EQ(m.Timemode, TimeMode::InTime);
        }
        // Rewards are compared only within a group, so a new group may start low again. Coins and
        // XP must rise with each mission, while diamonds may stay level but not drop.
        if (k > 0) {
          const Missions& before = group.missions[k - 1];
          EXPECT_GT(m.rewardCoins, before.rewardCoins);
          EXPECT_GT(m.rewardXP, before.rewardXP);
          EXPECT_GE(m.rewardDiamond, before.rewardDiamond);
        }
      }
      // Every hunting group must mix missions with and without a time limit.
      if (!survival) {
        EXPECT_TRUE(timed);
        EXPECT_TRUE(untimed);
      }
    }
    EXPECT_GE(missionGroups, 1);
    EXPECT_GE(survivalGroups, 1);
  }
  // Each animal type must be a target somewhere in the catalogue, so adding a type calls for a
  // mission that uses it.
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kAnimaltypeCount));
  EXPECT_EQ(descriptions.size(), missionCount);  // every mission reads differently

  // Searches the first map only and returns a pointer into `data`, or null when no group has that
  // name.
  auto groupNamed = [&](const char* name) -> const MissionGroups* {
    for (const auto& g : data.maps[0].missionGroups) {
      if (g.name == name) return &g;
    }
    return nullptr;
  };
  const MissionGroups* trophy = groupNamed("Trophy Hunt");
  const MissionGroups* contract = groupNamed("Contract Series");
  ASSERT_TRUE(trophy && contract);
  EXPECT_EQ(trophy->modeType, Mode::MissionMode);
  EXPECT_EQ(trophy->missions.size(), 20u);
  EXPECT_EQ(contract->modeType, Mode::MissionMode);
  EXPECT_EQ(contract->missions.size(), 10u);
}

TEST(AuthoredCatalogue, ShipsInANewPlayersState) {
  const MapsData authored = AuthoredMapsData();
  MapsData reset = authored;
  // Resetting a copy must change none of the compared fields, which shows that the authored
  // unlock, selection and completion flags already are the new-game state. The loops index both
  // copies alike, so the reset must also keep every list's length.
  reset.ResetData();
  for (std::size_t i = 0; i < authored.maps.size(); ++i) {
    const auto& a = authored.maps[i];
    const auto& r = reset.maps[i];
    EXPECT_EQ(std::tie(a.Id, a.unlock, a.selected, a.Completed), std::tie(r.Id, r.unlock, r.selected, r.Completed));
    for (std::size_t j = 0; j < a.missionGroups.size(); ++j) {
      const auto& ag = a.missionGroups[j];
      const auto& rg = r.missionGroups[j];
      EXPECT_EQ(std::tie(ag.Id, ag.unlock, ag.selected, ag.Completed), std::tie(rg.Id, rg.unlock, rg.selected, rg.Completed));
      for (std::size_t k = 0; k < ag.missions.size(); ++k) {
        const auto& am = ag.missions[k];
        const auto& rm = rg.missions[k];
        EXPECT_EQ(std::tie(am.name, am.Id, am.unlock, am.selected, am.Completed),
                  std::tie(rm.name, rm.Id, rm.unlock, rm.selected, rm.Completed));
      }
    }
  }
}

TEST(AuthoredCatalogue, ObjectivesNameTheTargetsAndTheClock) {
  const MapsData data = AuthoredMapsData();
  // Taken by position, so the first group of the first map must keep at least 20 missions for
  // index 19 to exist.
  const auto& trophy = data.maps[0].missionGroups[0].missions;
  EXPECT_EQ(trophy[0].missionObjective, "Hunt a Gazelle");
  EXPECT_EQ(trophy[1].missionObjective, "Hunt a Zebra within 2:00");
  // Several animals of one kind become a number and a plural, a single one gets an article, and
  // the limit is written as minutes and seconds.
  EXPECT_EQ(trophy[10].missionObjective, "Hunt 2 Gazelles and a Zebra within 4:00");
  // The White Lion takes "the" where the others take "a". Longer lists use commas with "and"
  // before the last target, and without a limit the sentence ends there.
  EXPECT_EQ(trophy[19].missionObjective, "Hunt the White Lion, a Lion, a Hyena and a Cheetah");
}

TEST(AuthoredRoster, FirstAnimalFreeTheOthersForCoinsAndDiamonds) {
  const CharactersData roster = AuthoredCharactersData();
  ASSERT_GE(roster.characters.size(), 4u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < roster.characters.size(); ++i) {
    const Characters& c = roster.characters[i];
    SCOPED_TRACE(c.name);
    names.insert(c.name);
    EXPECT_EQ(c.Id, static_cast<int>(i));
    EXPECT_FALSE(c.playerDescription.empty());
    EXPECT_FALSE(c.characterObject.empty());
    EXPECT_FALSE(c.characterShownSprite.empty());
    // Exactly one character, the first, starts unlocked and selected.
    EXPECT_EQ(c.unlock, i == 0);
    EXPECT_EQ(c.selected, i == 0);
    if (i == 0) {
      EXPECT_EQ(c.priceCoins, 0);
      EXPECT_EQ(c.priceDiamonds, 0);
    } else {
      // Prices must rise strictly from the first character's 0, so every later one costs coins.
      // Diamond prices need only be positive and may come in any order.
      EXPECT_GT(c.priceCoins, roster.characters[i - 1].priceCoins);
      EXPECT_GT(c.priceDiamonds, 0);
    }
  }
  EXPECT_EQ(names.size(), roster.characters.size());
}

TEST(AuthoredProfile, ANewPlayerWithSkillsToBuy) {
  const PlayerData profile = AuthoredPlayerData();
  ASSERT_GE(profile.player.skills.size(), 4u);
  for (const Skill& s : profile.player.skills) {
    EXPECT_GT(s.damagePercent, 0);
    EXPECT_GT(s.coolDownTime, 0.0f);
    EXPECT_FALSE(s.unlock);
  }
  EXPECT_EQ(profile.player.maxHuntAnimal, 0);
  // A default Player given only the authored skills must equal the profile, so any other compared
  // field that is authored away from its default fails here.
  Player fresh;
  fresh.skills = profile.player.skills;
  EXPECT_EQ(profile.player, fresh);
}

class InstallTest : public testing::EngineTest {};

TEST_F(InstallTest, InstallPutsTheAuthoredDataInTheSharedService) {
  GameData& data = engine().Service<GameData>();
  // Emptied first, so that the map count below can only come from the install.
  data.mapsData.maps.clear();
  InstallAuthoredData(engine());
  EXPECT_EQ(data.mapsData.maps.size(), AuthoredMapsData().maps.size());
  EXPECT_EQ(data.charactersData.characters.size(), AuthoredCharactersData().characters.size());
  EXPECT_EQ(data.playerData.player, AuthoredPlayerData().player);
  // Installing must leave the profile marked as not yet synced.
  EXPECT_FALSE(data.playerData.synced);
}

}  // namespace
}  // namespace mf

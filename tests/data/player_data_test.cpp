/*
 * Takes the player record through save, load, reset and parse, checking both the record in memory
 * and the bytes of saveload.json in the test's data directory. Most tests put Played() into
 * profile.player, call SaveData, LoadData or ResetData, and compare the result with a record built
 * from a new Player. FileText() reads the same path those calls work on, so a check can see what
 * reached the disk.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "data/player_data.h"
#include "platform/engine/files.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

class PlayerDataTest : public testing::EngineTest {
 protected:
  std::filesystem::path File() const { return dataDir() / "saveload.json"; }
  std::string FileText() const { return testing::ReadBytes(File()).value_or("<missing>"); }

  // The name and every number differ from what a new record saves (level 7 against 1, maxDefence
  // 0.3 against 0.1), so a field that a save or load drops shows up as a difference. The name
  // holds quotes and a two-byte UTF-8 character to exercise escaping.
  static Player Played() {
    Player p;
    p.name = "Ndovu \"Tusk\" \xC3\xA9";
    p.playerLevel = 7;
    p.currentXP = 130;
    p.requiredXP = 2100;
    p.maxHuntAnimal = 86;
    p.coinAgainstHealth = 140;
    p.currHealthCount = 5;
    p.maxHealth = 180;
    p.coinAgainstDefence = 60;
    p.currDefenceCount = 3;
    p.maxDefence = 0.3f;
    p.coinAgainstAttack = 100;
    p.currAttackCount = 4;
    p.maxDamage = 11;
    p.coinAgainstSpeed = 40;
    p.currSpeedCount = 2;
    p.maxMovementSpeed = 0.15f;
    p.maxAttackSpeed = 1.0f / 3.0f;
    p.skills = {{10, 8.0f, true}, {20, 12.5f, false}, {35, 0.1f, true}};
    return p;
  }
};

// The whole text is compared, which fixes the member order, the four-space indent and the absence
// of a newline after the last brace. 0.1f must appear as 0.1, not with the longer digits of its
// double value, and 8 keeps its ".0".
TEST_F(PlayerDataTest, TheFileIsIndentedJsonInFieldOrderWithShortFloats) {
  PlayerData profile;
  profile.player.skills = {{10, 8.0f, false}, {20, 0.1f, true}};
  profile.SaveData();
  EXPECT_EQ(FileText(), R"({
    "name": "Player1213",
    "playerLevel": 1,
    "currentXP": 0,
    "requiredXP": 400,
    "maxHuntAnimal": 0,
    "coinAgainstHealth": 20,
    "currHealthCount": 1,
    "maxHealth": 100,
    "coinAgainstDefence": 20,
    "currDefenceCount": 1,
    "maxDefence": 0.1,
    "coinAgainstAttack": 20,
    "currAttackCount": 1,
    "maxDamage": 5,
    "coinAgainstSpeed": 20,
    "currSpeedCount": 1,
    "maxMovementSpeed": 0.1,
    "maxAttackSpeed": 0.2,
    "skills": [
        {
            "damagePercent": 10,
            "coolDownTime": 8.0,
            "unlock": false
        },
        {
            "damagePercent": 20,
            "coolDownTime": 0.1,
            "unlock": true
        }
    ]
})");
}

TEST_F(PlayerDataTest, LoadingRightAfterSavingGivesTheSameRecord) {
  PlayerData profile;
  profile.player = Played();
  profile.SaveData();
  const std::string saved = FileText();
  // Clearing the record first means the values compared next can only have come from the file.
  profile.player = Player{};
  profile.LoadData();
  EXPECT_EQ(profile.player, Played());
  profile.SaveData();
  EXPECT_EQ(FileText(), saved);  // a file reads back unchanged
}

TEST_F(PlayerDataTest, FloatsSurviveTheRoundTripExactly) {
  for (float f : {0.1f, 0.2f, 1.0f / 3.0f, 1e-7f, 123456.79f, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, -0.0f, 0.0f}) {
    Player p;
    p.maxDefence = f;
    Player back;
    std::string error;
    ASSERT_TRUE(PlayerData::Parse(PlayerData::Render(p), back, error)) << error;
    // Comparing bytes tells -0.0f from 0.0f, which == would treat as equal.
    EXPECT_EQ(std::memcmp(&back.maxDefence, &f, sizeof f), 0) << f;
  }
}

// The expected record starts as a new one and takes over only the hunt count and the skills: level
// 7 must fall back to 1 while the 86 hunts stay.
TEST_F(PlayerDataTest, ResetKeepsHuntsAndSkillsAndWritesTheFile) {
  PlayerData profile;
  profile.player = Played();
  profile.ResetData();
  Player expected;
  expected.maxHuntAnimal = Played().maxHuntAnimal;
  expected.skills = Played().skills;
  EXPECT_EQ(profile.player, expected);
  EXPECT_EQ(FileText(), PlayerData::Render(expected));
}

TEST_F(PlayerDataTest, WithNoFileLoadingResetsTheProfile) {
  PlayerData profile;
  profile.player = Played();
  profile.LoadData();
  EXPECT_EQ(profile.player.playerLevel, 1);
  EXPECT_EQ(profile.player.maxHuntAnimal, 86);
  EXPECT_EQ(FileText(), PlayerData::Render(profile.player));
}

TEST_F(PlayerDataTest, MembersMatchByNameMissingOnesTakeANewRecordsValue) {
  testing::WriteBytes(File(), R"({"skills":[{"coolDownTime":4}], "playerLevel":9, "unknown":[1,2]})");
  PlayerData profile;
  // The old record must not show through: the file does not name maxHuntAnimal, so it goes from 86
  // to a new record's 0.
  profile.player = Played();
  profile.LoadData();
  Player expected;
  expected.playerLevel = 9;
  expected.skills = {{0, 4.0f, false}};
  EXPECT_EQ(profile.player, expected);
}

TEST_F(PlayerDataTest, AnUnreadableFileIsKeptAsideAndNothingIsLost) {
  // Each row is a file's text and the reason the log must give. Numbers are refused, not rounded
  // or clipped: 1.5 is no integer, 3000000000 exceeds 2147483647 and 1e300 exceeds FLT_MAX, about
  // 3.4e38.
  const char* cases[][2] = {
      {"", "not valid JSON"},
      {R"({"name": "Player1213", "playerLevel": 3,)", "not valid JSON"},
      {R"([{"name": "Player1213"}])", "the root is not an object"},
      {R"({"name": 5})", "name is not a text"},
      {R"({"playerLevel": "3"})", "playerLevel is not a 32-bit integer"},
      {R"({"playerLevel": 1.5})", "playerLevel is not a 32-bit integer"},
      {R"({"currentXP": 3000000000})", "currentXP is not a 32-bit integer"},
      {R"({"maxDefence": 1e300})", "maxDefence is not a finite 32-bit float"},
      {R"({"maxDefence": null})", "maxDefence is not a finite 32-bit float"},
      {R"({"skills": {}})", "skills is not an array"},
      {R"({"skills": [3]})", "skills[0] is not an object"},
      {R"({"skills": [{"unlock": true}, {"unlock": "yes"}]})", "skills[1].unlock is not true or false"},
  };
  for (const auto& [text, reason] : cases) {
    engine().log().Clear();
    // Copies set aside in the previous round go first, so that this round's copy gets the number 1
    // checked below.
    testing::RemoveBadCopies(File());
    std::filesystem::remove(files::OldPath(File()));
    testing::WriteBytes(File(), text);
    PlayerData profile;
    profile.player = Played();
    profile.LoadData();
    EXPECT_EQ(profile.player, Played()) << text;
    ASSERT_EQ(engine().log().ErrorCount(), 1u) << text;
    const std::string line = engine().log().lines().back().text;
    EXPECT_NE(line.find("saveload.json"), std::string::npos) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << line;
    EXPECT_EQ(testing::ReadBytes(dataDir() / "saveload.json.bad.1"), text);
    // A good file is back in place, so the next load does not reset the profile.
    EXPECT_EQ(FileText(), PlayerData::Render(Played()));
  }
}

}  // namespace
}  // namespace mf

/*
 * Checks how the flags of a map, group and mission tree are reset, written as text and read back.
 * A test typically builds a tree with ShapedCatalogue, disturbs it with ScrambleFlags, turns it
 * into text with Write and puts that text onto another tree with Apply, then compares the two
 * through FlagLines or FlagMap. Apply returns an empty string on success and a reason otherwise.
 * The later tests run inside an engine, where SaveGame stores the text in the preferences and
 * Restore also logs errors and keeps unreadable text in a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/global_value.h"
#include "data/progress_store.h"
#include "platform/engine/files.h"
#include "support/engine_fixture.h"
#include "test_catalogue.h"

namespace mf {
namespace {

using testing::FlagLines;
using testing::FlagMap;
using testing::ScrambleFlags;
using testing::ShapedCatalogue;

TEST(ProgressStore, ResetThenSaveGivesTheFixedTextForm) {
  MapsData data = ShapedCatalogue({{2}});
  ScrambleFlags(data, 1);
  // A reset keeps Completed on maps and groups, and the scramble with salt 1 sets it on the map (1
  // % 5 is below 2). Both are cleared by hand so that the expected text can show "false"
  // throughout.
  data.maps[0].Completed = false;
  data.maps[0].missionGroups[0].Completed = false;
  data.ResetData();
  EXPECT_EQ(progress_store::Write(data, ""),
            R"({"Maps":[ {"unlock":"true", "selected":"true", "Completed":"false", "MissionGroups":[ )"
            R"({"unlock":"true", "selected":"true", "Completed":"false", "Missions":[ )"
            R"({"unlock":"true", "selected":"true", "Completed":"false"}, )"
            R"({"unlock":"false", "selected":"false", "Completed":"false"} ]} ]} ]})");
}

TEST(ProgressStore, ResetKeepsMapAndGroupCompletedAndRenamesMissions) {
  MapsData data = ShapedCatalogue({{3, 1}, {2}});
  ScrambleFlags(data, 0);
  data.maps[0].missionGroups[1].Completed = true;
  data.maps[1].Completed = true;
  for (auto& map : data.maps) map.Id = 9;  // a reset puts Id back to the position
  data.ResetData();

  EXPECT_TRUE(data.maps[0].missionGroups[1].Completed);
  EXPECT_TRUE(data.maps[1].Completed);
  EXPECT_EQ(data.maps[1].Id, 1);
  for (const auto& map : data.maps) {
    for (const auto& group : map.missionGroups) {
      for (std::size_t k = 0; k < group.missions.size(); ++k) {
        EXPECT_FALSE(group.missions[k].Completed);
        EXPECT_EQ(group.missions[k].name, "Level " + std::to_string(k + 1));
      }
    }
  }
  // Only the first map, its first group and that group's first mission are open.
  auto flags = FlagMap(data);
  // The first five characters hold just the unlock and selected flags. Completed is cut off
  // because on this record it still has whatever the scramble gave it, which the reset does not
  // touch.
  EXPECT_EQ(flags["m0"].substr(0, 5), "u1 s1");
  EXPECT_EQ(flags["m0.g0"].substr(0, 5), "u1 s1");
  EXPECT_EQ(flags["m0.g0.k0"], "u1 s1 c0");
  EXPECT_EQ(flags["m0.g0.k1"], "u0 s0 c0");
  EXPECT_EQ(flags["m0.g1"], "u0 s0 c1");
  EXPECT_EQ(flags["m1"], "u0 s0 c1");
  EXPECT_EQ(flags["m1.g0"].substr(0, 5), "u0 s0");
}

TEST(ProgressStore, ResetStopsWhereTheCatalogueIsEmpty) {
  MapsData none;
  none.ResetData();
  MapsData noGroups = ShapedCatalogue({{}});
  noGroups.ResetData();
  EXPECT_EQ(FlagLines(noGroups), (std::vector<std::string>{"m0 u1 s1 c0"}));
  // The first group has no mission to open, and the reset does not move on to the next group:
  // m0.g1 and its single mission stay closed.
  MapsData noMissions = ShapedCatalogue({{0, 1}});
  noMissions.ResetData();
  EXPECT_EQ(FlagLines(noMissions), (std::vector<std::string>{"m0 u1 s1 c0", "m0.g0 u1 s1 c0", "m0.g1 u0 s0 c0",
                                                             "m0.g1.k0 u0 s0 c0"}));
}

TEST(ProgressStore, SaveAfterResetParsesOntoAFreshCatalogueExactly) {
  const MapsData authored = [] {
    MapsData d = ShapedCatalogue({{2, 3}, {1}, {4, 0, 2}});
    ScrambleFlags(d, 7);
    return d;
  }();
  MapsData played = authored;
  played.ResetData();
  const std::string text = progress_store::Write(played, "");

  MapsData fresh = authored;
  // The fresh tree still carries the scrambled flags of salt 7, so it can match the reset one only
  // if the text overwrites them. The shape includes a group with no missions between two filled
  // ones.
  EXPECT_EQ(progress_store::Apply(fresh, text, ""), "");
  EXPECT_EQ(FlagLines(fresh), FlagLines(played));
  // Names and Id values stay the authored ones: only flags are saved.
  EXPECT_EQ(fresh.maps[2].missionGroups[0].missions[3].name, "Hunt 2.0.3");
  EXPECT_EQ(fresh.maps[2].missionGroups[2].Id, 2);
}

TEST(ProgressStore, SavedArraysShorterOrLongerThanTheCatalogue) {
  MapsData saved = ShapedCatalogue({{2, 1}, {1}});
  ScrambleFlags(saved, 3);
  const std::string text = progress_store::Write(saved, "");

  // Longer catalogue: entries beyond the saved arrays keep their flags.
  MapsData longer = ShapedCatalogue({{3, 1, 1}, {1}, {2}});
  // These three flags sit on records the saved text does not reach (map 2, mission 2 of the first
  // group, group 2 of map 0). Setting them lets the comparison tell a kept flag from one cleared
  // to false.
  longer.maps[2].unlock = true;
  longer.maps[0].missionGroups[0].missions[2].Completed = true;
  longer.maps[0].missionGroups[2].selected = true;
  auto expected = FlagMap(longer);
  // Saved flags replace those of the records both trees share, and the rest keep what was set
  // above. This is the merge that Apply has to reproduce.
  for (const auto& [record, flags] : FlagMap(saved)) expected[record] = flags;
  ASSERT_EQ(progress_store::Apply(longer, text, ""), "");
  EXPECT_EQ(FlagMap(longer), expected);

  // Shorter catalogue: the surplus saved entries are ignored.
  MapsData shorter = ShapedCatalogue({{1}});
  ASSERT_EQ(progress_store::Apply(shorter, text, ""), "");
  const auto savedLines = FlagLines(saved);
  // FlagLines goes depth first, so the first three saved lines are m0, m0.g0 and m0.g0.k0, which
  // are exactly the records of the shorter tree.
  EXPECT_EQ(FlagLines(shorter), (std::vector<std::string>{savedLines[0], savedLines[1], savedLines[2]}));
}

TEST(ProgressStore, GroupWithoutMissionsIsAnArrayOfTwoSpaces) {
  MapsData data = ShapedCatalogue({{0}});
  const std::string text = progress_store::Write(data, "");
  // The opening bracket is followed by a space and the closing one preceded by a space, so with no
  // entries between them two spaces remain.
  EXPECT_NE(text.find(R"("Missions":[  ]})"), std::string::npos) << text;
  EXPECT_EQ(progress_store::Apply(data, text, ""), "");
  EXPECT_EQ(progress_store::Write(MapsData{}, ""), R"({"Maps":[  ]})");
}

TEST(ProgressStore, NameSuffixNamesTheRootMember) {
  MapsData data = ShapedCatalogue({{1}});
  data.maps[0].unlock = true;
  const std::string text = progress_store::Write(data, "Beta");
  // With position 0, rfind tests whether the text starts with this prefix. The suffix is part of
  // the member name, so reading needs the same suffix as writing.
  EXPECT_EQ(text.rfind(R"({"MapsBeta":[ )", 0), 0u) << text;
  MapsData other = ShapedCatalogue({{1}});
  EXPECT_EQ(progress_store::Apply(other, text, "Beta"), "");
  EXPECT_TRUE(other.maps[0].unlock);
  EXPECT_NE(progress_store::Apply(other, text, ""), "");  // no "Maps" member
}

TEST(ProgressStore, FlagsReadByTheFlagRuleAndWhiteSpaceIsFree) {
  struct Case {
    const char* member;  // the "unlock" member as written in the text, or "" for none
    bool expected;
  };
  const Case cases[] = {
      {R"("unlock":"true")", true},   {R"("unlock":"TRUE")", true},  {R"("unlock":" False ")", false},
      {R"("unlock":"yes")", true},    {R"("unlock":"0")", true},     {R"("unlock":"")", false},
      {"", false},
  };
  for (const Case& c : cases) {
    MapsData data = ShapedCatalogue({{}});
    // Starting from the opposite value proves that Apply sets the flag. The case with no member
    // thus shows that a missing flag is read as false, not left as it was.
    data.maps[0].unlock = !c.expected;
    // The comma is added only when there is a member before it, which keeps the text valid JSON in
    // the empty case. An empty "MissionGroups" is always present, since leaving it out would be an
    // error of its own.
    const std::string text = std::string("{ \"Maps\" :\n [ {") + c.member + (*c.member ? "," : "") +
                             "\n\t\"MissionGroups\" : [ ] } ] }";
    ASSERT_EQ(progress_store::Apply(data, text, ""), "") << text;
    EXPECT_EQ(data.maps[0].unlock, c.expected) << text;
  }
}

TEST(ProgressStore, EmptyTextChangesNothing) {
  MapsData data = ShapedCatalogue({{2}});
  ScrambleFlags(data, 5);
  const auto before = FlagLines(data);
  EXPECT_EQ(progress_store::Apply(data, "", ""), "");
  EXPECT_EQ(FlagLines(data), before);
}

// The tests from here on need an engine for its preferences, its log and its data directory; those
// above work on plain values.
class ProgressStoreInGame : public testing::EngineTest {};

TEST_F(ProgressStoreInGame, SaveGameStoresTheTextAndASecondSaveIsByteForByteTheSame) {
  MapsData data = ShapedCatalogue({{2, 0}, {3}});
  ScrambleFlags(data, 2);
  data.SaveGame("");
  const std::string first = engine().prefs().GetString("SaveMapData");
  EXPECT_EQ(first, progress_store::Write(data, ""));
  data.SaveGame("");
  EXPECT_EQ(engine().prefs().GetString("SaveMapData"), first);
  // A save under another suffix replaces the whole text.
  data.SaveGame("X");
  EXPECT_EQ(GlobalValue::SaveMapData().rfind(R"({"MapsX":)", 0), 0u);
}

TEST_F(ProgressStoreInGame, UnreadableTextIsReportedKeptAsideAndChangesNothing) {
  const MapsData good = [] {
    MapsData d = ShapedCatalogue({{1}, {1}});
    ScrambleFlags(d, 4);
    return d;
  }();
  const std::string goodText = progress_store::Write(good, "");
  struct Case {
    std::string text;
    const char* reason;
  };
  // All of these fail before any map is read, so no flag may change. Half of a good text cannot be
  // valid JSON because its root object is never closed.
  const Case cases[] = {
      {"not json at all", "not valid JSON"},
      {goodText.substr(0, goodText.size() / 2), "not valid JSON"},
      {R"(["Maps"])", "the root is not an object"},
      {R"({"Other":[  ]})", "no \"Maps\" member"},
      {R"({"Maps":{"unlock":"true"}})", "\"Maps\" is not an array"},
  };
  for (const Case& c : cases) {
    engine().log().Clear();
    // Without this the copy of the previous case would still be there, and this one would not be
    // number 1.
    testing::RemoveBadCopies(dataDir() / progress_store::kBadTextBase);
    MapsData data = ShapedCatalogue({{1}, {1}});
    const auto before = FlagLines(data);
    EXPECT_FALSE(progress_store::Restore(engine(), data, c.text, ""));
    EXPECT_EQ(FlagLines(data), before) << c.text;
    ASSERT_EQ(engine().log().ErrorCount(), 1u) << c.text;
    const std::string line = engine().log().lines().back().text;
    EXPECT_NE(line.find("SaveMapData"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(testing::ReadBytes(dataDir() / "SaveMapData.bad.1"), c.text);
  }
  // The same shape takes the good text, so the refusals above came from the texts and not from the
  // tree.
  MapsData data = ShapedCatalogue({{1}, {1}});
  EXPECT_TRUE(progress_store::Restore(engine(), data, goodText, ""));
  EXPECT_EQ(FlagLines(data), FlagLines(good));
}

TEST_F(ProgressStoreInGame, AnEntryThatCannotBeReadLosesOnlyItself) {
  // Two maps of one group of two missions; every saved flag is "true".
  const std::string t = R"("unlock":"true", "selected":"true", "Completed":"true")";
  const std::string mission = "{" + t + "}";
  struct Case {
    std::string text;
    const char* named;
    std::vector<std::string> authored;  // records that keep their authored flags
  };
  const Case cases[] = {
      {R"({"Maps":[ "true", {)" + t + R"(, "MissionGroups":[ {)" + t + R"(, "Missions":[ )" + mission + ", " +
           mission + " ]} ]} ]}",
       "Maps[0] is not an object", {"m0", "m0.g0", "m0.g0.k0", "m0.g0.k1"}},
      {R"({"Maps":[ {)" + t + R"(}, {)" + t + R"(, "MissionGroups":[ {)" + t + R"(, "Missions":[ )" + mission +
           ", 7 ]} ]} ]}",
       "Maps[0] has no \"MissionGroups\" member", {"m0.g0", "m0.g0.k0", "m0.g0.k1", "m1.g0.k1"}},
      {R"({"Maps":[ {)" + t + R"(, "MissionGroups":5}, {)" + t + R"(, "MissionGroups":[ {)" + t +
           R"(, "Missions":{}} ]} ]})",
       "Maps[0].MissionGroups is not an array", {"m0.g0", "m0.g0.k0", "m0.g0.k1", "m1.g0.k0", "m1.g0.k1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine().log().Clear();
    MapsData data = ShapedCatalogue({{2}, {2}});
    const auto authored = FlagMap(data);
    // A bad entry below the root does not fail the restore. In the second case map 0 lacks its
    // groups, yet its own three flags are still taken from the text; only its group and missions
    // keep theirs.
    EXPECT_TRUE(progress_store::Restore(engine(), data, c.text, ""));
    for (const auto& [record, flags] : FlagMap(data)) {
      const bool keeps = std::find(c.authored.begin(), c.authored.end(), record) != c.authored.end();
      EXPECT_EQ(flags, keeps ? authored.at(record) : "u1 s1 c1") << record;
    }
    // One error is logged per restore, even where the text has two bad entries, as in the second
    // case with the missing groups and the 7 in place of a mission. The name looked for is that of
    // the first one.
    ASSERT_EQ(engine().log().ErrorCount(), 1u);
    EXPECT_NE(engine().log().lines().back().text.find(c.named), std::string::npos)
        << engine().log().lines().back().text;
  }
}

}  // namespace
}  // namespace mf

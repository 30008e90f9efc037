/*
 * Saves rosters of animals, loads them back and compares names, Ids, flags and the raw bytes of
 * the file. The file has two layers, a JSON document inside a binary string stream, and the tests
 * damage either one to see what loading does with it. Most tests follow one path: build a roster,
 * save it or write the file by hand, load into a different or altered roster, then look at memory,
 * file and log. Loading changes the roster in place, so the starting flags are chosen to differ
 * from what the file should bring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/characters_data.h"
#include "platform/engine/files.h"
#include "platform/serialization/string_stream.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

// Ids follow position, because the size is read after the new entry is in: the third name gets Id
// 2 and a price of 200. The reference to the new entry is used up before the next one is added,
// which could move the vector's storage.
CharactersData Roster(std::vector<const char*> names) {
  CharactersData roster;
  for (const char* name : names) {
    Characters& c = roster.characters.emplace_back();
    c.name = name;
    c.Id = static_cast<int>(roster.characters.size()) - 1;
    c.characterObject = std::string("Player_") + name;
    c.priceCoins = 100 * c.Id;
  }
  return roster;
}

class CharactersDataTest : public testing::EngineTest {
 protected:
  std::filesystem::path File() const {
    return dataDir() / "SaveSystemData" / "CharactersData" / "CharactersData+Characters[].data";
  }
  // A missing file becomes a visible text, so a comparison fails with a readable message.
  std::string FileBytes() const { return testing::ReadBytes(File()).value_or("<missing>"); }
  // Wraps the text in a valid stream, so a test reaches the JSON rules without failing on the
  // framing first.
  void WriteDocument(std::string_view document) {
    testing::WriteBytes(File(), serialization::WriteStringStream(document));
  }
};

TEST_F(CharactersDataTest, ResetWritesTheDocumentedFile) {
  CharactersData roster = Roster({"Lion", "Tiger", "Cheetah"});
  // Two starting values that the reset must undo: the odd Id goes back to its position, 2, and
  // Tiger loses both flags while Lion gains them. In the document the "isLock" text carries the
  // unlock flag, so "true" means owned.
  roster.characters[2].Id = 8;
  roster.characters[1].unlock = roster.characters[1].selected = true;
  EXPECT_FALSE(roster.IsSaveCharacterDataFile());
  roster.ResetData();
  EXPECT_TRUE(roster.IsSaveCharacterDataFile());

  const std::string document =
      R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", "isSelected":"true", "Items":[  ]}, )"
      R"({"Name":"Tiger", "ID":"1", "isLock":"false", "isSelected":"false", "Items":[  ]}, )"
      R"({"Name":"Cheetah", "ID":"2", "isLock":"false", "isSelected":"false", "Items":[  ]} ]})";
  ASSERT_LT(document.size(), 16384u);  // two prefix bytes
  // The header holds zero bytes, so its length of 22 is given explicitly; without it the string
  // would end at the first byte. The document length follows, low seven bits first with the high
  // bit set to announce a second byte, then the text and one closing byte.
  const std::string expected = std::string("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
                                           "\x06\x01\x00\x00\x00", 22) +
                               static_cast<char>(0x80 | (document.size() & 0x7F)) +
                               static_cast<char>(document.size() >> 7) + document + '\x0B';
  EXPECT_EQ(FileBytes(), expected);
  EXPECT_TRUE(engine().log().Contains(document));  // the document goes to the log as well
  EXPECT_EQ(roster.characters[2].Id, 2);
}

TEST_F(CharactersDataTest, AboutTwoHundredBytesTakeATwoByteLengthPrefix) {
  CharactersData roster = Roster({"Golden Maned Lion", "Bengal Tiger"});
  const std::size_t size = roster.Document().size();
  ASSERT_EQ(size, 199u);
  roster.SaveCharacterData();
  const std::string bytes = FileBytes();
  // 22 header bytes and one closing byte make 23, and the prefix adds two.
  ASSERT_EQ(bytes.size(), 23 + 2 + size);
  const auto b0 = static_cast<unsigned char>(bytes[22]);
  const auto b1 = static_cast<unsigned char>(bytes[23]);
  EXPECT_NE(b0 & 0x80, 0);
  EXPECT_EQ(b1 & 0x80, 0);
  // 199 is 71 + 128, so the prefix bytes are 0xC7 and 0x01: 0x47 gives 71, and 1 shifted by seven
  // gives 128.
  EXPECT_EQ((b0 & 0x7Fu) | (static_cast<std::size_t>(b1) << 7), size);
  EXPECT_EQ(bytes.substr(24, size), roster.Document());
}

TEST_F(CharactersDataTest, LoadingRestoresTheSavedNamesIdsAndFlags) {
  CharactersData roster = Roster({"Lion", "Tiger", "Cheetah", "White Lion"});
  roster.characters[2].unlock = true;
  roster.characters[3].selected = true;
  roster.SaveCharacterData();
  const CharactersData saved = roster;

  // Everything the file stores is changed in memory first, so a load that did nothing would fail.
  // The object name stays as it was, to show that loading leaves it alone.
  for (auto& c : roster.characters) {
    c.name += "?";
    c.unlock = !c.unlock;
    c.selected = !c.selected;
  }
  roster.characters[1].Id = 3;
  roster.LoadGameData();
  for (std::size_t k = 0; k < roster.characters.size(); ++k) {
    EXPECT_EQ(roster.characters[k].name, saved.characters[k].name);
    EXPECT_EQ(roster.characters[k].Id, saved.characters[k].Id);
    EXPECT_EQ(roster.characters[k].unlock, saved.characters[k].unlock);
    EXPECT_EQ(roster.characters[k].selected, saved.characters[k].selected);
    EXPECT_EQ(roster.characters[k].characterObject, saved.characters[k].characterObject);
  }
}

TEST_F(CharactersDataTest, AShorterFileLeavesTheOtherAnimalsAlone) {
  // The reset file has Tiger locked while the roster below has all four animals unlocked, so a
  // locked Tiger proves that its entry was applied. Entries go by position: two of them reach
  // positions 0 and 1, and 2 and 3 keep their names and flags.
  Roster({"Lion", "Tiger"}).ResetData();
  CharactersData roster = Roster({"Leo", "Stripes", "Cheetah", "White Lion"});
  for (auto& c : roster.characters) c.unlock = c.selected = true;
  roster.LoadGameData();
  EXPECT_EQ(roster.characters[1].name, "Tiger");
  EXPECT_FALSE(roster.characters[1].unlock);
  EXPECT_EQ(roster.characters[2].name, "Cheetah");
  EXPECT_TRUE(roster.characters[2].unlock);
  EXPECT_TRUE(roster.characters[3].selected);

  // And a longer one: the surplus entries are ignored.
  CharactersData small = Roster({"Cub"});
  Roster({"Lion", "Tiger", "Cheetah"}).SaveCharacterData();
  small.LoadGameData();
  ASSERT_EQ(small.characters.size(), 1u);
  EXPECT_EQ(small.characters[0].name, "Lion");
}

TEST_F(CharactersDataTest, WithNoFileTheRosterIsSaved) {
  CharactersData roster = Roster({"Lion", "Tiger"});
  roster.characters[1].unlock = true;
  roster.LoadGameData();
  EXPECT_TRUE(engine().log().Contains("File Does not Exist"));
  // Loading without a file writes one from memory, and the unlocked Tiger shows that memory itself
  // is not reset on the way.
  EXPECT_EQ(FileBytes(), serialization::WriteStringStream(roster.Document()));
  EXPECT_TRUE(roster.characters[1].unlock);
}

TEST_F(CharactersDataTest, EntriesAreReadLeniently) {
  struct Case {
    const char* document;
    const char* name;
    int id;
    bool unlock;
    std::size_t errors = 0;
  };
  const Case cases[] = {
      {"", "Tiger", 1, true},  // an empty document applies nothing
      {R"({"Character":[ {}, {"ID":"0"} ]})", "Tiger", 0, false},  // missing texts keep theirs
      {R"({"Character":[ {}, {"ID":" 2 ", "isLock":"TRUE"} ]})", "Tiger", 2, true},
      {R"({"Character":[ {}, {"ID":"two"} ]})", "Tiger", 0, false},  // not decimal: 0
      {R"({"Character":[ {}, {"Name":"", "isLock":"maybe", "Items":7} ]})", "", 1, true},
      // An ID naming no animal: the entry is ignored, with one error line.
      {R"({"Character":[ {}, {"Name":"X", "ID":"3"} ]})", "Tiger", 1, true, 1},
      {R"({"Character":[ {}, {"Name":"X", "ID":"-1"} ]})", "Tiger", 1, true, 1},
      {R"({"Character":[ {}, {"Name":"X", "ID":"99999999999999999999"} ]})", "Tiger", 1, true, 1},
  };
  // Tiger starts unlocked in a fresh roster for each row, so a false in the table means that
  // loading changed the flag. With three animals the valid IDs are 0 to 2; 3, -1 and a number too
  // large for an int leave name, Id and flag untouched.
  for (const Case& c : cases) {
    engine().log().Clear();
    WriteDocument(c.document);
    CharactersData roster = Roster({"Lion", "Tiger", "Cheetah"});
    roster.characters[1].unlock = true;
    roster.LoadGameData();
    EXPECT_EQ(roster.characters[1].name, c.name) << c.document;
    EXPECT_EQ(roster.characters[1].Id, c.id) << c.document;
    EXPECT_EQ(roster.characters[1].unlock, c.unlock) << c.document;
    EXPECT_EQ(engine().log().ErrorCount(), c.errors) << c.document;
    EXPECT_EQ(engine().log().Contains("Character[1] has the ID"), c.errors > 0) << c.document;
  }
}

TEST_F(CharactersDataTest, AnUnreadableFileIsKeptAsideAndNothingIsLost) {
  const std::string good = serialization::WriteStringStream(Roster({"Lion", "Tiger"}).Document());
  std::string badLength = good;
  badLength[22] = '\x7F';  // declares more text than the file holds
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // The rows go from the outside in: stream framing, JSON syntax, the root, the "Character"
  // member, its entries and their fields. The reason names the place, such as Character[1].ID.
  const Case cases[] = {
      {"just some text", "damaged stream"},
      {good.substr(0, good.size() - 5), "damaged stream"},
      {good + "x", "damaged stream"},
      {badLength, "damaged stream"},
      {serialization::WriteStringStream("{\"Character\":[ {\"Name\":"), "not valid JSON"},
      {serialization::WriteStringStream("[  ]"), "the root is not an object"},
      {serialization::WriteStringStream(R"({"Animals":[  ]})"), "no \"Character\" member"},
      {serialization::WriteStringStream(R"({"Character":{}})"), "\"Character\" is not an array"},
      {serialization::WriteStringStream(R"({"Character":[ {}, "Tiger" ]})"), "Character[1] is not an object"},
      {serialization::WriteStringStream(R"({"Character":[ {"Name":5} ]})"), "Character[0].Name is not a text"},
      {serialization::WriteStringStream(R"({"Character":[ {"Name":"Lion"}, {"ID":1} ]})"),
       "Character[1].ID is not a text"},
  };
  for (const Case& c : cases) {
    engine().log().Clear();
    // Leftovers of the previous row would spoil this one: an earlier bad copy could take the name
    // ending in .bad.1, and an old save could be restored in place of what memory holds.
    testing::RemoveBadCopies(File());
    std::filesystem::remove(files::OldPath(File()));
    testing::WriteBytes(File(), c.bytes);
    CharactersData roster = Roster({"Leo", "Stripes"});
    roster.characters[1].unlock = true;
    roster.LoadGameData();
    // The last row has a good first entry that names Lion, yet Leo must stay. One bad entry
    // therefore rejects the whole document before anything is applied.
    EXPECT_EQ(roster.characters[0].name, "Leo");
    EXPECT_TRUE(roster.characters[1].unlock);
    ASSERT_EQ(engine().log().ErrorCount(), 1u) << c.reason;
    std::string line;
    for (const LogLine& l : engine().log().lines()) {
      if (l.level == LogLevel::Error) line = l.text;
    }
    EXPECT_NE(line.find("CharactersData+Characters[].data"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(testing::ReadBytes(File().string() + ".bad.1"), c.bytes);
    // With no previous save, a good file from what memory holds is back in place.
    EXPECT_EQ(FileBytes(), serialization::WriteStringStream(roster.Document()));
  }
}

}  // namespace
}  // namespace mf

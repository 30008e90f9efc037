/*
 * Checks the exact text WriteCompact makes from a JSON tree, and how ReadFlag and ReadFlagMember
 * turn stored values into booleans. The writer tests compare whole strings, since spacing and
 * member order are part of the format, and several parse the result again to show that it is still
 * ordinary JSON. One flag test also sends its object through WriteCompact first, so writer and
 * reader must agree on what each kind of value means.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/serialization/compact_json.h"

namespace mf::serialization {
namespace {

using Json = nlohmann::ordered_json;

// The flags are the words "true" and "false" as strings, not JSON booleans. The writer turns
// booleans into strings, so only string leaves let the parsed text equal the tree it came from.
Json Progress(const char* unlock, const char* selected, const char* completed) {
  Json node = Json::object();
  node["unlock"] = unlock;
  node["selected"] = selected;
  node["Completed"] = completed;
  return node;
}

// One map holding one group of two missions, as the level progress save stores it.
Json LevelProgress() {
  Json group = Progress("true", "true", "false");
  group["Missions"] =
      Json::array({Progress("true", "true", "false"), Progress("false", "false", "false")});
  Json map = Progress("true", "true", "false");
  map["MissionGroups"] = Json::array({group});
  Json root = Json::object();
  root["Maps"] = Json::array({map});
  return root;
}

TEST(CompactJsonTest, WritesLevelProgressByteForByteAndParsesBack) {
  const Json progress = LevelProgress();
  const std::string text = WriteCompact(progress);
  EXPECT_EQ(text, R"({"Maps":[ {"unlock":"true", "selected":"true", "Completed":"false", )"
                  R"("MissionGroups":[ {"unlock":"true", "selected":"true", "Completed":"false", )"
                  R"("Missions":[ {"unlock":"true", "selected":"true", "Completed":"false"}, )"
                  R"({"unlock":"false", "selected":"false", "Completed":"false"} ]} ]} ]})");
  EXPECT_EQ(Json::parse(text), progress);
}

TEST(CompactJsonTest, WritesEmptyAndNestedContainers) {
  struct Case {
    Json node;
    const char* expected;
  };
  // An array gets a space inside each bracket, so an empty one holds two spaces, while an object
  // gets none. Entries of both are parted by a comma and one space.
  const Case cases[] = {
      {Json::array(), "[  ]"},
      {Json::object(), "{}"},
      {Json::array({Json::array(), Json::object()}), "[ [  ], {} ]"},
      {Json::parse(R"({"a":[],"b":{"c":"d"}})"), R"({"a":[  ], "b":{"c":"d"}})"},
      {Json("leaf"), R"("leaf")"},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteCompact(c.node), c.expected) << c.node.dump();
}

TEST(CompactJsonTest, KeepsTheNodesMemberOrder) {
  Json node = Json::object();
  // The order z, a, m is neither ascending nor descending, so a writer that sorted the keys would
  // fail here.
  node["z"] = "1";
  node["a"] = "2";
  node["m"] = "3";
  EXPECT_EQ(WriteCompact(node), R"({"z":"1", "a":"2", "m":"3"})");
}

TEST(CompactJsonTest, EscapesStringsAndKeysAndRoundTrips) {
  Json node = Json::object();
  node["quote\"back\\slash"] = "line\nreturn\rtab\tbs\bff\f";
  // The length must be given because the text holds a NUL: three letters, the NUL, four letters
  // and octal 037 make 9 bytes. Without it the string would end after "nul".
  node["low\x01"] = std::string("nul\0unit\037", 9);
  node["Kåre"] = "鹿 🦌 élan";
  const std::string text = WriteCompact(node);
  const std::string expected = R"({"quote\"back\\slash":"line\nreturn\rtab\tbs\bff\f", )"
                               R"("low\u0001":"nul\u0000unit\u001f", )"
                               R"("Kåre":"鹿 🦌 élan"})";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(Json::parse(text), node);
  EXPECT_EQ(WriteCompact(Json("\x7f ")), "\"\x7f \"");  // DEL and space are not escaped
}

TEST(CompactJsonTest, WritesOtherLeavesAsStrings) {
  const Json node = Json::parse(R"([true, false, 12, -3, 2.5, null])");
  const std::string text = WriteCompact(node);
  EXPECT_EQ(text, R"([ "true", "false", "12", "-3", "2.5", "" ])");
  // The kinds of the leaves are lost in writing, and null becomes an empty string, so the text is
  // compared with an array of strings and not with node.
  EXPECT_EQ(Json::parse(text), Json::parse(R"(["true", "false", "12", "-3", "2.5", ""])"));
}

TEST(CompactJsonTest, WritesDeepNestingWithoutRecursing) {
  constexpr int kDepth = 200000;
  const std::string nested = std::string(kDepth, '[') + std::string(kDepth, ']');
  const std::string text = WriteCompact(Json::parse(nested));
  // Each level adds two brackets and two spaces, so 200000 levels give 800000 characters, and the
  // innermost array, "[  ]", lies across the exact middle.
  ASSERT_EQ(text.size(), 2u * kDepth + 2u * kDepth);
  EXPECT_EQ(text.substr(0, 6), "[ [ [ ");
  EXPECT_EQ(text.substr(text.size() / 2 - 2, 4), "[  ]");
}

TEST(ReadFlagTest, ReadsWordsAnyCaseAndNonEmptyTextAsTrue) {
  struct Case {
    const char* text;
    bool expected;
  };
  // White space around the word and its case do not matter. Only blank text and the word false
  // itself read as false, so "0" and "fal se" are true.
  const Case cases[] = {
      {"true", true},
      {"false", false},
      {" TRUE ", true},
      {"False", false},
      {"\t\r\nfAlSe\v\f", false},
      {"yes", true},
      {"0", true},
      {"falsey", true},
      {"fal se", true},
      {"", false},
      {"  ", false},
      {" \t\n\v\f\r", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFlag(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ReadFlagTest, ReadsMembersOfEachKind) {
  const Json object = Json::parse(R"({"word":" False ", "text":"yes", "empty":"",
      "yes":true, "no":false, "null":null, "zero":0, "list":[], "inner":{}})");
  struct Case {
    const char* key;
    bool expected;
  };
  // A number or a container is true even when it is 0 or empty. That fits the written form, where
  // 0 becomes "0", which reads as true, and null becomes "", which reads as false.
  const Case cases[] = {
      {"word", false}, {"text", true}, {"empty", false}, {"yes", true},   {"no", false},
      {"null", false}, {"zero", true}, {"list", true},   {"inner", true}, {"missing", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFlagMember(object, c.key), c.expected) << c.key;
    // What a save stores for the member must read back the same.
    EXPECT_EQ(ReadFlagMember(Json::parse(WriteCompact(object)), c.key), c.expected) << c.key;
  }
  // A node that is not an object has no members, so the answer is false even if the key looks like
  // an index or equals the string.
  EXPECT_FALSE(ReadFlagMember(Json::array({"true"}), "0"));
  EXPECT_FALSE(ReadFlagMember(Json("true"), "true"));
}

}  // namespace
}  // namespace mf::serialization

#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace mf::serialization {

// The fixed text form of the saved level progress and of the roster document. Stored texts
// always have exactly this form, byte for byte:
//   object  {"key":value, "key":value}      empty: {}
//   array   [ value, value ]                empty: [  ]  (bracket, two spaces, bracket)
//   leaf    "text"
// Strings and keys escape \ " and the control characters \n \r \t \b \f as JSON does; any
// other byte below 0x20 becomes \u00xx (lower-case hex) so the text is always JSON; all
// other bytes, UTF-8 included, pass through unchanged.
// Every leaf is written as a string, since the game only stores strings: a boolean as
// "true"/"false", a number as its JSON text ("3", "2.5"; a non-finite float as "null"),
// null as "". A binary value (never produced by parsing JSON) is written as the quoted
// JSON text nlohmann gives it.

// Renders `node` in the form above, members in the node's own order. Never recurses, so
// any nesting depth is fine. The result is valid JSON whenever the strings in `node` are
// valid UTF-8 (always so for a tree nlohmann parsed); parsing it gives back `node` with
// each leaf turned into its string.
std::string WriteCompact(const nlohmann::ordered_json& node);

// The flag-reading rule. Surrounding white space (space, tab, CR, LF, VT, FF) is ignored;
// then the word true or false in any letter case reads as that value, any other text reads
// true, and empty text reads false. Text made only of white space therefore reads false.
bool ReadFlag(std::string_view text);

// Reads member `key` of `object` as a flag. A missing member, or an `object` that is not
// an object, reads false. A string member uses ReadFlag; a boolean reads as itself; null
// reads false; any other value (number, array, object, binary) reads true. This is the
// same answer ReadFlag gives on what WriteCompact stores for that value, so a flag reads
// the same before and after a save.
bool ReadFlagMember(const nlohmann::ordered_json& object, std::string_view key);

}  // namespace mf::serialization

// Saved progress is parsed from disk and written back in the compact form: for any tree
// nlohmann accepts, the compact text must parse back to the same tree with its leaves
// turned into strings, and every flag must read the same before and after.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/serialization/compact_json.h"

namespace {

using Json = nlohmann::ordered_json;

// The tree WriteCompact's output should parse to, built with nlohmann's own number and
// boolean text rather than ours.
Json WithStringLeaves(const Json& node) {
  if (node.is_object()) {
    Json out = Json::object();
    for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = WithStringLeaves(*it);
    return out;
  }
  if (node.is_array()) {
    Json out = Json::array();
    for (const Json& element : node) out.push_back(WithStringLeaves(element));
    return out;
  }
  if (node.is_string()) return node;
  if (node.is_null()) return "";
  return node.dump();
}

void CheckFlags(const Json& before, const Json& after) {
  for (const char* key : {"unlock", "selected", "Completed", ""}) {
    if (mf::serialization::ReadFlagMember(before, key) !=
        mf::serialization::ReadFlagMember(after, key)) {
      std::abort();
    }
  }
  if (!before.is_object()) return;
  int checked = 0;
  for (auto it = before.begin(); it != before.end() && checked < 8; ++it, ++checked) {
    if (mf::serialization::ReadFlagMember(before, it.key()) !=
        mf::serialization::ReadFlagMember(after, it.key())) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Json tree = Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (tree.is_discarded()) return 0;
  const std::string text = mf::serialization::WriteCompact(tree);
  const Json reparsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (reparsed.is_discarded() || reparsed != WithStringLeaves(tree)) std::abort();
  if (mf::serialization::WriteCompact(reparsed) != text) std::abort();
  CheckFlags(tree, reparsed);
  return 0;
}

#include "platform/serialization/compact_json.h"

#include <vector>

namespace mf::serialization {

namespace {

using Json = nlohmann::ordered_json;

// The two-character escapes JSON has; nullptr for every other byte.
const char* ShortEscape(char c) {
  switch (c) {
    case '\\':
      return "\\\\";
    case '"':
      return "\\\"";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    default:
      return nullptr;
  }
}

void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (const char* escape = ShortEscape(c)) {
      out += escape;
    } else if (byte < 0x20) {
      out += "\\u00";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    } else {
      out.push_back(c);  // printable ASCII and UTF-8 bytes pass through
    }
  }
  out.push_back('"');
}

void AppendLeaf(std::string& out, const Json& leaf) {
  if (leaf.is_string()) {
    AppendQuoted(out, leaf.get_ref<const std::string&>());
  } else if (leaf.is_null() || leaf.is_discarded()) {
    out += "\"\"";
  } else {
    // Booleans, numbers and binary: dump() cannot throw for these (only strings carry UTF-8).
    AppendQuoted(out, leaf.dump());
  }
}

}  // namespace

std::string WriteCompact(const Json& node) {
  // A stack of open containers, each with the next child to write, instead of recursion:
  // the tree may come from a file, and a deep one must not overflow the call stack.
  struct OpenContainer {
    const Json* container;
    Json::const_iterator next;
  };
  std::vector<OpenContainer> open;
  std::string out;

  auto begin = [&](const Json& value) {
    if (value.is_object()) {
      out.push_back('{');
      open.push_back({&value, value.cbegin()});
    } else if (value.is_array()) {
      out += "[ ";
      open.push_back({&value, value.cbegin()});
    } else {
      AppendLeaf(out, value);
    }
  };

  begin(node);
  while (!open.empty()) {
    OpenContainer& top = open.back();
    const bool isObject = top.container->is_object();
    if (top.next == top.container->cend()) {
      out += isObject ? "}" : " ]";
      open.pop_back();
      continue;
    }
    if (top.next != top.container->cbegin()) out += ", ";
    if (isObject) {
      AppendQuoted(out, top.next.key());
      out.push_back(':');
    }
    const Json& child = *top.next;
    ++top.next;  // before begin(), which may grow `open` and invalidate `top`
    begin(child);
  }
  return out;
}

bool ReadFlag(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return false;
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  const std::string_view word = text.substr(first, last - first + 1);

  auto equalsIgnoringCase = [word](std::string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != lower[i]) return false;
    }
    return true;
  };
  // "true" and every other non-empty word read true; only "false" reads false.
  return !equalsIgnoringCase("false");
}

bool ReadFlagMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return false;
  const auto member = object.find(key);
  if (member == object.end()) return false;
  if (member->is_string()) return ReadFlag(member->get_ref<const std::string&>());
  if (member->is_boolean()) return member->get<bool>();
  return !member->is_null();
}

}  // namespace mf::serialization

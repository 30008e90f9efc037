// The roster document comes from disk inside the roster file: applying any text must never
// crash, a refused text must change nothing, and what it accepts must write back and apply
// again to the same roster.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/characters_data.h"

namespace {

mf::CharactersData SmallRoster() {
  mf::CharactersData roster;
  for (int i = 0; i < 3; ++i) {
    mf::Characters c;
    c.name = "Animal " + std::to_string(i);
    c.Id = i;
    roster.characters.push_back(c);
  }
  return roster;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mf::CharactersData roster = SmallRoster();
  const std::string before = roster.Document();
  if (!roster.ApplyDocument(text).empty()) {
    if (roster.Document() != before) std::abort();  // refused: untouched
    return 0;
  }
  const std::string saved = roster.Document();
  mf::CharactersData again = SmallRoster();
  if (!again.ApplyDocument(saved).empty()) std::abort();
  if (again.Document() != saved) std::abort();
  return 0;
}

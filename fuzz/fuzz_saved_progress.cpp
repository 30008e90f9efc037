// The saved level progress comes back from the preference file: applying any text must never
// crash, a text it refuses must change nothing, and what it accepts must save and apply again
// to the very same flags.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/catalogue.h"
#include "data/progress_store.h"

namespace {

mf::MapsData SmallCatalogue() {
  mf::MapsData data;
  for (int m = 0; m < 2; ++m) {
    mf::Maps map;
    for (int g = 0; g < 2; ++g) {
      mf::MissionGroups group;
      group.missions.resize(static_cast<std::size_t>(g + 1));
      map.missionGroups.push_back(group);
    }
    data.maps.push_back(map);
  }
  mf::progress_store::Reset(data);
  return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mf::MapsData maps = SmallCatalogue();
  const std::string before = mf::progress_store::Write(maps, "");
  if (!mf::progress_store::Apply(maps, text, "").empty()) {
    if (mf::progress_store::Write(maps, "") != before) std::abort();  // refused: untouched
    return 0;
  }
  const std::string saved = mf::progress_store::Write(maps, "");
  mf::MapsData again = SmallCatalogue();
  if (!mf::progress_store::Apply(again, saved, "").empty()) std::abort();
  if (mf::progress_store::Write(again, "") != saved) std::abort();
  return 0;
}

/*
 * Gives animal kinds their display names and hands the catalogue's saving and resetting to
 * progress_store.
 */
#include "data/catalogue.h"

#include "data/global_value.h"
#include "data/progress_store.h"

namespace mf {

const char* AnimaltypeName(Animaltype type) {
  // Indexed by the enum's value, so the order must match Animaltype: 7 gives "White Lion", 12
  // "Animal".
  static constexpr const char* kNames[kAnimaltypeCount] = {
      "Buffalo", "Cheetah", "Elephant", "Hippo", "Lion",    "Rhino",
      "Zebra",   "White Lion", "Tiger", "Hyena", "Gazelle", "Giraffe",
  };
  const int i = static_cast<int>(type);
  return i >= 0 && i < kAnimaltypeCount ? kNames[i] : "Animal";
}


void MapsData::SaveGame(std::string_view name_) {
  GlobalValue::SetSaveMapData(progress_store::Write(*this, name_));
}

void MapsData::ResetData() { progress_store::Reset(*this); }

}  // namespace mf

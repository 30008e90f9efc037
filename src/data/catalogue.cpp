#include "data/catalogue.h"

#include "data/global_value.h"
#include "data/progress_store.h"

namespace mf {

void MapsData::SaveGame(std::string_view name_) {
  GlobalValue::SetSaveMapData(progress_store::Write(*this, name_));
}

void MapsData::ResetData() { progress_store::Reset(*this); }

}  // namespace mf

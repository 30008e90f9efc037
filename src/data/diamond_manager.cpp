/*
 * Loads the diamond balance on waking; a change reaches cache and store before listeners run.
 */
#include "data/diamond_manager.h"

#include "data/global_value.h"

namespace mf {

void DiamondManager::Awake() { _diamond = GlobalValue::TotalDiamonds(); }

void DiamondManager::SetDiamond(std::int32_t value) {
  _diamond = value;
  GlobalValue::SetTotalDiamonds(value);
  DiamondChanged.Invoke(_diamond);
}

}  // namespace mf

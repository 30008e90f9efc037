/*
 * Checks a new time scale before storing it: 0 is accepted and freezes scaled time, while a
 * refusal goes unreported if no log is set.
 */
#include "platform/engine/time.h"

#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/serialization/shortest_float.h"

namespace mf {

void Time::SetTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) {
    timeScale_ = scale;
    return;
  }
  if (log_) log_->Error("the time scale " + serialization::ShortestText(scale) + " is refused; it stays " +
                        serialization::ShortestText(timeScale_));
}

}  // namespace mf

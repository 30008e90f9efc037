#include "platform/engine/application.h"

#include <algorithm>

namespace mf {

void Application::SetQualityLevel(int level) {
  quality_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void Application::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (onQuit_) onQuit_();
}

}  // namespace mf

/*
 * Keeps the run's quality level, launches and quit request.
 */
#include "platform/engine/application.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace mf {

void Application::SetQualityLevel(int level) {
  // With the six default names, 9 becomes 5 and -2 becomes 0.
  quality_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void Application::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  launches_.push_back({Launch::Kind::Link, url});
  if (log_) log_->Info("Opening link " + url);
}

void Application::RecordIntent(std::string description) {
  launches_.push_back({Launch::Kind::Intent, std::move(description)});
}

void Application::Quit() {
  if (quitRequested_) return;
  // Set before the handler runs, so a Quit from inside it returns at once.
  quitRequested_ = true;
  if (onQuit_) onQuit_();
}

}  // namespace mf

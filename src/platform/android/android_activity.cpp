#include "platform/android/android_activity.h"

#include "platform/engine/engine.h"

namespace mf {
namespace {

std::string Extra(const Intent& intent, const char* key) {
  auto it = intent.extras.find(key);
  return it == intent.extras.end() ? std::string() : it->second;
}

}  // namespace

void AndroidActivity::StartActivity(const Intent& intent) {
  started_.push_back(intent);
  const bool chooser = intent.action == Intent::ACTION_CHOOSER && !intent.targets.empty();
  const Intent& asked = chooser ? intent.targets.front() : intent;
  Launch launch;
  launch.action = asked.action;
  launch.type = asked.type;
  launch.subject = Extra(asked, Intent::EXTRA_SUBJECT);
  launch.text = Extra(asked, Intent::EXTRA_TEXT);
  if (chooser) launch.chooserTitle = Extra(intent, Intent::EXTRA_TITLE);
  engine_.application().RecordIntent(std::move(launch));
}

}  // namespace mf

/*
 * Turns a started intent into one line of text for the log and the application's launches, while
 * the activity keeps the intent itself.
 */
#include "platform/android/android_activity.h"

#include "platform/engine/engine.h"

namespace mf {
namespace {

// Escapes newlines, quotes and backslashes so the text stays on one line and its end is clear: a"b
// comes out as "a\"b".
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Extra(const Intent& intent, const char* key) {
  const auto it = intent.extras.find(key);
  return it == intent.extras.end() ? std::string() : it->second;
}

}  // namespace

std::string Intent::Describe() const {
  // A chooser without exactly one target is described by its own fields, with no chooser part.
  const bool chooser = action == ACTION_CHOOSER && targets.size() == 1;
  const Intent& offered = chooser ? targets.front() : *this;
  std::string line = "action=" + offered.action + " type=" + Quoted(offered.type) +
                     " subject=" + Quoted(Extra(offered, EXTRA_SUBJECT)) + " text=" + Quoted(Extra(offered, EXTRA_TEXT));
  if (chooser) line += " chooser=" + Quoted(Extra(*this, EXTRA_TITLE));
  return line;
}

void AndroidActivity::StartActivity(const Intent& intent) {
  started_.push_back(intent);
  const std::string line = intent.Describe();
  engine_.log().Info("Intent started: " + line);
  engine_.application().RecordIntent(line);
}

}  // namespace mf

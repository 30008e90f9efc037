#pragma once

#include <map>
#include <string>
#include <vector>

namespace mf {

class Engine;

// An Android intent as the game builds it: an action, a MIME type and text extras.
struct Intent {
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* ACTION_CHOOSER = "android.intent.action.CHOOSER";
  static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
  static constexpr const char* EXTRA_TITLE = "android.intent.extra.TITLE";

  std::string action;
  std::string type;
  std::map<std::string, std::string> extras;
  // For a chooser: the intent it offers.
  std::vector<Intent> targets;

  Intent& SetAction(std::string a) { action = std::move(a); return *this; }
  Intent& SetType(std::string t) { type = std::move(t); return *this; }
  Intent& PutExtra(const std::string& key, std::string value) { extras[key] = std::move(value); return *this; }

  // Wraps `target` in a system chooser with `title`.
  static Intent CreateChooser(const Intent& target, std::string title) {
    Intent chooser;
    chooser.action = ACTION_CHOOSER;
    chooser.extras[EXTRA_TITLE] = std::move(title);
    chooser.targets.push_back(target);
    return chooser;
  }

  // One line for the log and the console: action, type, subject, text and, for a chooser,
  // its title, with the offered intent's own fields in place of the chooser's.
  //   action=android.intent.action.SEND type="text/plain" subject="Marrowfen" text="..." chooser="Share Via"
  std::string Describe() const;
};

// The engine's current Android activity. There is no Android here: started intents are
// recorded so the tests and the console can see what the player would have been offered.
class AndroidActivity {
 public:
  explicit AndroidActivity(Engine& engine) : engine_(engine) {}
  // Records the intent, logs "Intent started: " followed by its Describe() line and adds it
  // to the application's launches.
  void StartActivity(const Intent& intent);
  // Every intent started this run, oldest first.
  const std::vector<Intent>& startedActivities() const { return started_; }

 private:
  Engine& engine_;
  std::vector<Intent> started_;
};

}  // namespace mf

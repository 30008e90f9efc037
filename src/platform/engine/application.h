#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mf {

class Engine;
class Log;

// Something the game handed to the system for the player: a web link opened in the browser,
// or an intent started (a share through the system's chooser).
struct Launch {
  enum class Kind { Link, Intent };
  Kind kind = Kind::Link;
  // The link; for an intent, its one-line description (action, type, extras, chooser).
  std::string what;
};

// The running application: identifier, graphics quality, web links, quitting.
// Links opened and quality changes are recorded so tests and the console can read them.
class Application {
 public:
  const std::string& identifier() const { return identifier_; }
  void SetIdentifier(std::string id) { identifier_ = std::move(id); }

  // Graphics quality levels, lowest first.
  const std::vector<std::string>& qualityNames() const { return qualityNames_; }
  int qualityLevel() const { return quality_; }
  // Values outside the level list are clamped to it.
  void SetQualityLevel(int level);

  // Records the link and logs "Opening link <url>"; a real host would hand it to the
  // system browser.
  void OpenURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Records a started intent, by its description, in the same list as the links (the
  // platform's activity calls it and logs the intent itself).
  void RecordIntent(std::string description);
  // Every link opened and intent started this run, oldest first.
  const std::vector<Launch>& launches() const { return launches_; }

  // Asks the engine to quit: every quit handler runs once, then the host stops.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class Engine;

  // Set by the engine: where the launches are logged.
  void SetLog(Log* log) { log_ = log; }
  // Set by the engine: runs the quit handlers.
  void SetQuitHandler(std::function<void()> handler) { onQuit_ = std::move(handler); }

  std::string identifier_ = "com.marrowfen.wildhunt";
  std::vector<std::string> qualityNames_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int quality_ = 3;
  std::vector<std::string> openedUrls_;
  std::vector<Launch> launches_;
  Log* log_ = nullptr;
  bool quitRequested_ = false;
  std::function<void()> onQuit_;
};

}  // namespace mf

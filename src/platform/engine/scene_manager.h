#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

class Engine;

// A background scene load. Progress climbs from 0 to 0.9 over the simulated load time;
// while `allowSceneActivation` is false it waits at 0.9; once allowed, the scene activates
// at the end of the frame, after which progress is 1 and isDone is true. A LoadScene asked
// for before that frame's end wins over the activation: the operation then never reports
// done (its scene never loaded).
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene_;
  double startedAt_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// Scenes are builder functions registered with a name and a build index. Loads requested
// during a frame take effect after the frame's deferred destroys: every object not kept
// across loads is destroyed, then the new scene is built and woken.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void Register(std::string name, int buildIndex, Builder builder);
  bool Has(std::string_view name) const;
  // The name of the scene at `buildIndex`, if one is registered.
  std::optional<std::string> NameOf(int buildIndex) const;

  // The scene being played; an empty name before the first load.
  const SceneInfo& activeScene() const { return active_; }

  // Requests a load at the end of this frame; the last request of a frame wins, and a request
  // made between frames counts for the next one.
  // False (with an error logged) for an unknown scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Loads the active scene again.
  bool ReloadScene() { return LoadScene(active_.name); }
  // Starts a background load; nullptr (with an error logged) for an unknown scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  // Real seconds a background load takes to reach 0.9.
  double simulatedLoadSeconds = 0.5;

 private:
  friend class Engine;

  // The engine's: background loads advance at the frame start; the load due is taken after
  // the frame's destroys and marked loaded once built.
  void AdvanceAsyncLoads(double realNow);
  std::optional<std::string> TakePendingLoad();
  void MarkLoaded(const std::string& name);
  const Builder* BuilderOf(std::string_view name) const;

  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  const Entry* Find(std::string_view name) const;

  Engine& engine_;
  std::vector<Entry> scenes_;
  SceneInfo active_;
  std::optional<std::string> pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  std::vector<std::shared_ptr<AsyncOperation>> activating_;
};

}  // namespace mf

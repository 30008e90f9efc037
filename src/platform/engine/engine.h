#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/device.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/event.h"
#include "platform/engine/file_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/pass_queue.h"
#include "platform/engine/player_messages.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/saved_files.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/spatial_index.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/time.h"
#include "platform/engine/tree_walk.h"
#include "platform/engine/update_list.h"

namespace mf {

struct EngineSettings {
  // The persistent data directory: preferences and save files live here.
  std::filesystem::path dataDirectory;
  std::uint64_t seed = 1;
  // Echo log lines to standard error.
  bool echoLog = false;
  // Where files are read and written; nullptr: the real disk. Tests put a recording or
  // failing file system here.
  std::shared_ptr<FileSystem> fileSystem = nullptr;
};

// Owns every service of one run: objects and scenes, time, routines, preferences, files,
// log, random, input, device, application, and any service added through Service<T>().
// The host creates one, makes it current, and calls Frame() with the real time elapsed.
// Tests create one per test; destroying it frees every object without further callbacks
// (quit handlers are the place for shutdown work).
class Engine {
 public:
  explicit Engine(EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code reaches through statics (singletons, GlobalValue).
  static Engine& Current();
  static Engine* CurrentOrNull() { return current_; }
  void MakeCurrent() { current_ = this; }

  // Runs one frame. The delta is capped at kMaxFrameDelta (0.1 s), scaled and unscaled
  // time alike, so a host that stalled (a debugger, a slow disk) does not make the world
  // jump; a negative or NaN delta counts as 0. The frame order:
  //   1. background scene loads advance (an allowed activation becomes due);
  //   2. Start of components woken since the last frame;
  //   3. Update of every active, enabled component that has one;
  //   3b. LateUpdate of every active, enabled component that has one;
  //   4. routines and delayed calls that are due, then posted service callbacks;
  //   5. routines waiting for the end of the frame;
  //   6. deferred destroys;
  //   7. the scene load requested this frame, if any;
  //   8. the preference store is written if anything changed, and a save that failed
  //      (kept by SavedFiles) is tried again, whole.
  void Frame(double realDeltaSeconds);
  static constexpr double kMaxFrameDelta = 0.1;

  Time& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }
  TemplateRegistry& templates() { return templates_; }
  PreferenceStore& prefs() { return *prefs_; }
  // The file system every file goes through, and the keeper of the save files on it.
  FileSystem& files() { return *files_; }
  SavedFiles& saves() { return *saves_; }
  Log& log() { return log_; }
  // The player-facing message line (see PlayerMessages): game events in the player's words,
  // apart from the log.
  PlayerMessages& messages() { return messages_; }
  const PlayerMessages& messages() const { return messages_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Device& device() { return device_; }
  Application& application() { return application_; }
  // Objects near a point of the ground, by component kind (see SpatialIndex).
  SpatialIndex& spatial() { return spatial_; }
  const SpatialIndex& spatial() const { return spatial_; }

  // The persistent data directory as text, without a trailing separator; game code appends
  // file names such as "/saveload.json".
  const std::string& persistentDataPath() const { return dataPathText_; }
  const std::filesystem::path& dataDirectory() const { return settings_.dataDirectory; }

  // A service of kind T, created on first use as T(Engine&) and owned by the engine.
  template <class T>
  T& Service();

  // --- Objects -------------------------------------------------------------------------
  // A new active object under `parent` (nullptr: a root of the active scene).
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Builds the named template under `parent` (nullptr: at the root), keeping its local
  // placement. nullptr, with an error logged, for an unknown template.
  GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
  // Builds the named template under `parent` (nullptr: at the root) and places its root at
  // the world `position` and `rotation`, whatever placement the builder gave it (the
  // builder sees the requested placement too). nullptr, with an error logged, for an
  // unknown template.
  GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                          GameObject* parent = nullptr);
  // The same with the rotation as Euler angles in degrees, at the root.
  GameObject* Instantiate(std::string_view templateName, Vector3 position, Vector3 eulerDegrees);
  // Builds an unnamed template from a builder (tests, scene builders).
  GameObject& Instantiate(const TemplateRegistry::Builder& builder, std::string name,
                          GameObject* parent = nullptr);

  // Marks the object for destruction at the end of the frame; until then it stays alive.
  void Destroy(GameObject* object);
  // Destroys one component at the end of the frame.
  void Destroy(Component* component);
  // The object (a root, or the root of its tree) survives every scene load.
  void DontDestroyOnLoad(GameObject* object);

  // Runs `build` with waking suspended: objects and components it creates wake together
  // afterwards, in creation order, once every field is wired. Nested builds wake with the
  // outermost one.
  template <class F>
  void Build(F&& build);
  bool building() const { return buildDepth_ > 0; }

  // Root objects: the active scene's, then those kept across loads.
  std::vector<GameObject*> Roots() const;

  // The first component of kind T on an active object, depth first over the roots. For a
  // final class T (a kind nothing derives from: the game's managers and singletons) the
  // engine keeps a list of every T, so the answer costs a look at that list, not a walk of
  // the scene: mark a class final to have it found in constant time.
  template <class T>
  T* FindObjectOfType() const;
  // Every component of kind T; on active objects only unless `includeInactive`.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The first active object with this name.
  GameObject* Find(std::string_view name) const;

  // Quits: OnApplicationQuit on every component of every active object, then the preference
  // store is written. Runs once; Application::Quit() calls it.
  void Quit();

  std::size_t updateListSize() const { return updates_.size(); }

  // Counts changes to the object hierarchy: an object created, marked for destruction,
  // freed, moved to another parent or kept across loads, activated or deactivated; a
  // component added, removed, enabled or disabled. A cache over the hierarchy (the UI's
  // touch catchers) compares it to know when to rebuild. Field changes (a rect, a picture)
  // do not count.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class EngineHost;

  // The end of a Build: the outermost one wakes what was built, even after a throw (what was
  // built before it still wakes; the engine is not left building).
  void EndBuild() {
    if (--buildDepth_ == 0) WakeBuilt();
  }
  // The template registered as `templateName`; logs and returns null when there is none.
  const TemplateRegistry::Builder* FindTemplate(std::string_view templateName);

  // Immediate scene change, for hosts (EngineHost): destroys the current scene now and
  // builds `name`. False, with an error logged, for an unknown scene, and when called from
  // inside a frame or a scene change (it would free the code that called it).
  bool LoadSceneNow(std::string_view name);
  std::vector<std::string> TakeFaults();

  void NoteHierarchyChange() { ++hierarchyVersion_; }
  void Wake(Component& c);
  void WakeBuilt();
  // Calls `call`; an exception it throws is reported as a fault of `what` (a hook's name, a
  // phase) on `c`, and goes no further.
  template <class F>
  void Guard(const Component* c, std::string_view what, F&& call);
  void ReportFault(const Component* c, std::string_view what, const std::exception_ptr& error);
  // Frees a tree whose builder threw, before anything in it woke.
  void Discard(GameObject& object);
  void Refresh(Component& c);
  void AddToUpdates(Component& c);
  void RemoveFromUpdates(Component& c);
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunDestroys();
  // Runs the hooks of each tree, then frees them all.
  void DestroyTrees(const std::vector<Ref<GameObject>>& objects);
  void MarkDead(GameObject& object);
  void DestroyComponentNow(Component* component);
  void Teardown(GameObject& object);
  void PerformSceneLoad(const std::string& name);
  void OnComponentAttached(Component& c);
  std::vector<std::unique_ptr<GameObject>>& RootList(bool kept) { return kept ? keptRoots_ : sceneRoots_; }
  std::unique_ptr<GameObject> Detach(GameObject& object);
  // Puts a component of a final kind on that kind's list (it leaves as it is freed).
  void JoinKind(Component& c, const std::type_info& kind);

  template <class T>
  T* FindByWalk() const;
  // What the walk reads: the object and every ancestor flagged active. While a parent
  // deactivates, its hooks run before its children are flagged, and must not find them.
  static bool ActiveAlongPath(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent_) {
      if (!o->activeInHierarchy_) return false;
    }
    return true;
  }
  // Calls f on each component of kind T in the subtree; f returns false to stop the walk.
  template <class T, class F>
  static bool Walk(GameObject& o, bool includeInactive, F&& f);

  static Engine* current_;

  EngineSettings settings_;
  std::string dataPathText_;
  Log log_;
  Time time_;
  RoutineScheduler routines_{time_};
  PlayerMessages messages_{time_};
  Random random_;
  Input input_;
  Device device_;
  Application application_;
  TemplateRegistry templates_;
  std::shared_ptr<FileSystem> files_;
  std::unique_ptr<SavedFiles> saves_;
  std::unique_ptr<PreferenceStore> prefs_;
  SceneManager scenes_{*this};

  // Before the roots: freed objects leave the index, and freed components their kind's
  // list, as they go.
  SpatialIndex spatial_;
  std::unordered_map<std::type_index, std::vector<Component*>> kinds_;
  std::vector<std::unique_ptr<GameObject>> sceneRoots_, keptRoots_;
  UpdateList updates_, lateUpdates_;
  PassQueue<Ref<Component>> startQueue_;
  PassQueue<Ref<GameObject>> destroyQueue_;
  PassQueue<Ref<Component>> componentDestroyQueue_;
  int buildDepth_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  PassQueue<Ref<Component>> buildWake_;
  bool quitting_ = false;
  // Inside Frame() or LoadSceneNow(): an immediate scene change is refused.
  int busy_ = 0;
  std::vector<std::string> faults_;

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
};

template <class T>
T& Engine::Service() {
  auto it = services_.find(typeid(T));
  if (it != services_.end()) return *static_cast<T*>(it->second.get());
  auto made = std::make_shared<T>(*this);
  T& ref = *made;
  services_.emplace(typeid(T), made);
  serviceOrder_.push_back(std::move(made));
  return ref;
}

template <class T, class F>
bool Engine::Walk(GameObject& o, bool includeInactive, F&& f) {
  return WalkTree(o, [&](GameObject& at, int) {
    if (at.dead_ || (!includeInactive && !at.activeInHierarchy())) return WalkStep::Over;
    for (const auto& c : at.components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (!f(t)) return WalkStep::Stop;
      }
    }
    return WalkStep::Into;
  });
}

template <class F>
void Engine::Build(F&& build) {
  // A template, not a std::function: a spawn's build captures more than fits in one without
  // a heap block.
  ++buildDepth_;
  try {
    std::forward<F>(build)();
  } catch (...) {
    EndBuild();
    throw;
  }
  EndBuild();
}

template <class T>
T* Engine::FindObjectOfType() const {
  if constexpr (std::is_final_v<T>) {
    auto it = kinds_.find(typeid(T));
    if (it == kinds_.end()) return nullptr;
    T* only = nullptr;
    for (Component* c : it->second) {
      if (!ActiveAlongPath(c->gameObject())) continue;
      // Two active copies (a singleton's second, say): the walk decides which comes first.
      if (only) return FindByWalk<T>();
      only = static_cast<T*>(c);
    }
    return only;
  } else {
    return FindByWalk<T>();
  }
}

template <class T>
T* Engine::FindByWalk() const {
  T* found = nullptr;
  for (GameObject* root : Roots()) {
    const bool more = Walk<T>(*root, false, [&](T* t) {
      found = t;
      return false;
    });
    if (!more) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* root : Roots()) {
    Walk<T>(*root, includeInactive, [&](T* t) {
      out.push_back(t);
      return true;
    });
  }
  return out;
}

}  // namespace mf

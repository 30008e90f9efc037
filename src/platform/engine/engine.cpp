#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/engine/type_name.h"

namespace mf {

Engine* Engine::current_ = nullptr;

namespace {

// How many fault lines wait for a host to take them; the log keeps them all.
constexpr std::size_t kKeptFaults = 100;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

// Every live engine, oldest first: destroying the current one hands "current" back to the
// newest one still alive, so a nested engine (a test inside a test) leaves no dangling current.
// Counts a stretch of work in which an immediate scene change would free its caller.
struct Busy {
  explicit Busy(int& depth) : depth_(depth) { ++depth_; }
  ~Busy() { --depth_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
  int& depth_;
};

std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

Engine::Engine(EngineSettings settings) : settings_(std::move(settings)) {
  dataPathText_ = settings_.dataDirectory.string();
  while (dataPathText_.size() > 1 && dataPathText_.back() == '/') dataPathText_.pop_back();
  log_.SetEcho(settings_.echoLog);
  files_ = settings_.fileSystem ? settings_.fileSystem : std::make_shared<DiskFileSystem>();
  std::string error;
  if (!files_->CreateDirectories(settings_.dataDirectory, error)) log_.Error(error);
  random_.Seed(settings_.seed);
  // An interrupted save is finished before the preferences are read.
  saves_ = std::make_unique<SavedFiles>(*files_, settings_.dataDirectory, log_);
  // A save that fails or is refused is the player's business too: it shows on their line.
  saves_->SetFailureListener([this](const std::string& line) { messages_.Post("Not saved: " + line); });
  prefs_ = std::make_unique<PreferenceStore>(settings_.dataDirectory, *saves_, log_);
  application_.SetLog(&log_);
  time_.SetLog(&log_);
  application_.SetQuitHandler([this] {
    // OnApplicationQuit on a snapshot: handlers may create or destroy objects.
    std::vector<Ref<Component>> handlers;
    for (GameObject* root : Roots()) {
      Walk<Component>(*root, false, [&](Component* c) {
        handlers.emplace_back(c);
        return true;
      });
    }
    for (auto& h : handlers) {
      Component* c = h.get();
      if (c && !c->beingDestroyed()) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    prefs_->Flush();
    // A save that failed earlier gets its last attempt, whole.
    saves_->WriteKept();
  });
  routines_.SetFaultHandler([this](const Component* c, std::string_view what, std::exception_ptr e) {
    ReportFault(c, what, e);
  });
  LiveEngines().push_back(this);
  current_ = this;
}

Engine::~Engine() {
  prefs_->Flush();
  saves_->WriteKept();
  // Routine frames and delayed calls go first: their locals may still touch the objects.
  routines_.Clear();
  updates_.Clear();
  lateUpdates_.Clear();
  startQueue_.clear();
  sceneRoots_.clear();
  keptRoots_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  services_.clear();
  std::erase(LiveEngines(), this);
  if (current_ == this) current_ = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine& Engine::Current() {
  if (!current_) {
    std::fputs("marrowfen: no current engine\n", stderr);
    std::abort();
  }
  return *current_;
}

void Engine::Frame(double realDeltaSeconds) {
  current_ = this;
  const Busy busy(busy_);
  time_.Advance(!(realDeltaSeconds > 0) ? 0.0 : std::min(realDeltaSeconds, kMaxFrameDelta));
  input_.BeginFrame();
  // Every hook, routine and call is guarded where it is called; a phase that still throws is
  // reported and the phases after it run all the same.
  Guard(nullptr, "the background loads", [&] { scenes_.AdvanceAsyncLoads(time_.realtimeSinceStartup()); });
  Guard(nullptr, "the Start phase", [&] { RunStarts(); });
  Guard(nullptr, "the Update phase", [&] { RunUpdates(); });
  Guard(nullptr, "the LateUpdate phase", [&] { RunLateUpdates(); });
  Guard(nullptr, "the routines phase", [&] { routines_.RunDue(); });
  Guard(nullptr, "the end-of-frame phase", [&] { routines_.RunEndOfFrame(); });
  Guard(nullptr, "the destroy phase", [&] { RunDestroys(); });
  if (auto scene = scenes_.TakePendingLoad()) PerformSceneLoad(*scene);
  // A save that failed in an earlier frame is tried again, whole (said once, when it first
  // failed); a change this frame goes with it.
  if (saves_->keeping() && !prefs_->dirty()) saves_->WriteKept();
  prefs_->Flush();
  input_.EndFrame();
}

template <class F>
void Engine::Guard(const Component* c, std::string_view what, F&& call) {
  try {
    call();
  } catch (...) {
    ReportFault(c, what, std::current_exception());
  }
}

void Engine::ReportFault(const Component* c, std::string_view what, const std::exception_ptr& error) {
  std::string line(what);
  if (c) line += " of " + TypeName(typeid(*c)) + " on \"" + c->name() + "\"";
  line += " failed: " + Describe(error);
  log_.Error(line);
  if (faults_.size() >= kKeptFaults) faults_.erase(faults_.begin());
  faults_.push_back(std::move(line));
}

std::vector<std::string> Engine::TakeFaults() { return std::exchange(faults_, {}); }

void Engine::Quit() { application_.Quit(); }

// --- Lifecycle -------------------------------------------------------------------------

void Engine::OnComponentAttached(Component& c) {
  NoteHierarchyChange();
  Refresh(c);
}

void Engine::Refresh(Component& c) {
  // Being torn down: its teardown runs what hooks are left, and nothing wakes.
  if (c.dying_ || c.gameObject_->dying_) return;
  if (building()) {
    buildWake_.push(Ref<Component>(&c));
    return;
  }
  const bool objectActive = c.gameObject_->activeInHierarchy();
  if (objectActive && !c.awakened_) {
    c.awakened_ = true;
    Guard(&c, "Awake", [&] { c.Awake(); });
  }
  const bool wanted = c.gameObject_->activeInHierarchy() && c.enabled_;
  if (wanted && !c.live_) {
    c.live_ = true;
    Guard(&c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.live_) return;  // OnEnable turned it off again
    if (!c.started_) {
      if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push(Ref<Component>(&c));
      }
    } else {
      AddToUpdates(c);
    }
  } else if (!wanted) {
    // Deactivating the object ends its routines and delayed calls; disabling only the
    // component does not.
    if (!c.gameObject_->activeInHierarchy()) routines_.StopAll(&c);
    if (c.live_) {
      c.live_ = false;
      RemoveFromUpdates(c);
      Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
  }
}

void Engine::WakeBuilt() {
  // Wake in creation order; a hook may build again, which wakes on its own.
  buildWake_.Drain([this](std::vector<Ref<Component>>& wake) {
    for (auto& ref : wake) {
      if (Component* c = ref.get()) Refresh(*c);
    }
  });
}

void Engine::RunStarts() {
  startQueue_.Drain([this](std::vector<Ref<Component>>& queue) {
    for (auto& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // Turned off since it was queued: Start waits for the next activation.
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      Guard(c, "Start", [c] { c->Start(); });
      if (c->live_) AddToUpdates(*c);
    }
  });
}

void Engine::AddToUpdates(Component& c) {
  if (c.wantsUpdate_) updates_.Add(c, c.updateSlot_);
  if (c.wantsLateUpdate_) lateUpdates_.Add(c, c.lateUpdateSlot_);
}

void Engine::RemoveFromUpdates(Component& c) {
  updates_.Remove(c, c.updateSlot_);
  lateUpdates_.Remove(c, c.lateUpdateSlot_);
}

void Engine::RunLateUpdates() {
  lateUpdates_.Run([](Component& c) { c.LateUpdate(); },
                   [this](Component& c, const std::exception_ptr& e) { ReportFault(&c, "LateUpdate", e); });
}

// Out of line and on a cache line of its own, so that where the Update loop falls in the code
// depends on this function alone and not on what the rest of the frame compiles to: the same
// loop ran a fifth slower when an unrelated change left it straddling two lines of code.
[[gnu::noinline, gnu::aligned(64)]] void Engine::RunUpdates() {
  updates_.Run([](Component& c) { c.Update(); },
               [this](Component& c, const std::exception_ptr& e) { ReportFault(&c, "Update", e); });
}

// --- Objects ---------------------------------------------------------------------------

GameObject& Engine::CreateGameObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  NoteHierarchyChange();
  o.parent_ = parent;
  o.dying_ = parent && parent->dying_;  // part of a tree being torn down: it never wakes
  spatial_.MarkMoved(o);
  if (parent) {
    parent->children_.push_back(std::move(owned));
  } else {
    sceneRoots_.push_back(std::move(owned));
  }
  o.RefreshHierarchy();
  return o;
}

GameObject& Engine::Instantiate(const TemplateRegistry::Builder& builder, std::string name,
                                GameObject* parent) {
  GameObject* root = nullptr;
  Build([&] {
    root = &CreateGameObject(std::move(name), parent);
    try {
      builder(*root);
    } catch (const std::exception& e) {
      log_.Error("template \"" + root->name() + "\" failed to build: " + e.what());
      Discard(*root);
      throw;
    } catch (...) {
      log_.Error("template \"" + root->name() + "\" failed to build");
      Discard(*root);
      throw;
    }
  });
  return *root;
}

const TemplateRegistry::Builder* Engine::FindTemplate(std::string_view templateName) {
  const auto* builder = templates_.Find(templateName);
  if (!builder) log_.Error("template \"" + std::string(templateName) + "\" is not registered");
  return builder;
}

GameObject* Engine::Instantiate(std::string_view templateName, GameObject* parent) {
  const auto* builder = FindTemplate(templateName);
  if (!builder) return nullptr;
  return &Instantiate(*builder, std::string(templateName), parent);
}

GameObject* Engine::Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                                GameObject* parent) {
  const auto* builder = FindTemplate(templateName);
  if (!builder) return nullptr;
  // One pointer captured, so the builder below fits in its std::function without a heap block.
  struct Placed {
    const TemplateRegistry::Builder& builder;
    Vector3 position;
    Quaternion rotation;
  } const placed{*builder, position, rotation};
  return &Instantiate(
      [at = &placed](GameObject& root) {
        auto place = [&] {
          root.transform().SetPosition(at->position);
          root.transform().SetRotation(at->rotation);
        };
        place();
        at->builder(root);
        place();  // the requested placement wins over the builder's
      },
      std::string(templateName), parent);
}

GameObject* Engine::Instantiate(std::string_view templateName, Vector3 position, Vector3 eulerDegrees) {
  return Instantiate(templateName, position, Quaternion::Euler(eulerDegrees), nullptr);
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  NoteHierarchyChange();
  destroyQueue_.push(Ref<GameObject>(object));
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  componentDestroyQueue_.push(Ref<Component>(component));
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->dying_) {
    log_.Error("\"" + object->name() + "\" is being destroyed; DontDestroyOnLoad is refused");
    return;
  }
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root->keptAcrossLoads_) return;
  NoteHierarchyChange();
  std::unique_ptr<GameObject> owned = Detach(*root);
  root->keptAcrossLoads_ = true;
  keptRoots_.push_back(std::move(owned));
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : RootList(object.keptAcrossLoads_);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &object) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Engine::JoinKind(Component& c, const std::type_info& kind) {
  std::vector<Component*>& list = kinds_[std::type_index(kind)];
  c.kindList_ = &list;
  c.kindIndex_ = list.size();
  list.push_back(&c);
}

void Engine::Discard(GameObject& object) {
  // Nothing in it has woken yet; only what the builder started needs stopping.
  Walk<Component>(object, true, [&](Component* c) {
    routines_.StopAll(c);
    RemoveFromUpdates(*c);
    return true;
  });
  NoteHierarchyChange();
  std::unique_ptr<GameObject> owned = Detach(object);
}

void Engine::Teardown(GameObject& object) {
  // OnDisable over the whole tree first, then OnDestroy, as when a scene unloads. Trees torn
  // down already in this pass are skipped: their hooks have run.
  // The whole tree is being destroyed before the first hook: from here on its hooks cannot
  // move it, show it, or hang anything live under it (see GameObject).
  std::vector<Ref<Component>> all;
  WalkTree(object, [&](GameObject& o, int) {
    if (o.dead_) return WalkStep::Over;
    o.dying_ = true;
    for (const auto& c : o.components_) all.emplace_back(c.get());
    return WalkStep::Into;
  });
  for (auto& ref : all) {
    Component* c = ref.get();
    if (!c) continue;
    routines_.StopAll(c);
    if (c->live_) {
      c->live_ = false;
      RemoveFromUpdates(*c);
      Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  for (auto& ref : all) {
    Component* c = ref.get();
    if (c && c->awakened_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
}

void Engine::MarkDead(GameObject& object) {
  WalkTree(object, [this](GameObject& o, int) {
    o.dead_ = true;
    spatial_.Forget(o);  // the hooks of trees torn down after it must not find it
    o.activeInHierarchy_ = false;  // no hooks: they ran in Teardown
    return WalkStep::Into;
  });
}

void Engine::DestroyTrees(const std::vector<Ref<GameObject>>& objects) {
  // Each tree's hooks run in turn; the trees are freed together afterwards, so the cost is in
  // proportion to the objects destroyed, not to the objects beside them.
  std::vector<GameObject*> doomed;
  for (const auto& ref : objects) {
    GameObject* o = ref.get();
    if (!o || o->dead_) continue;  // inside a tree torn down already
    Teardown(*o);
    MarkDead(*o);
    doomed.push_back(o);
  }
  if (doomed.empty()) return;
  NoteHierarchyChange();
  // After every hook of the pass: nothing may point into the dying trees.
  for (GameObject* o : doomed) {
    WalkTree(*o, [&](GameObject& at, int) {
      for (const auto& c : at.components_) {
        routines_.StopAll(c.get());
        RemoveFromUpdates(*c);
      }
      return WalkStep::Into;
    });
  }
  // Take the trees out of the lists that hold them, one sweep per list. A tree whose parent
  // is dying goes with its parent. The sweep compares addresses with the list's doomed ones
  // and keeps its hands off the objects themselves: beside thousands of animals, reading
  // each sibling's flags would wait on memory once for every one of them.
  using List = std::vector<std::unique_ptr<GameObject>>;
  std::vector<std::pair<List*, GameObject*>> leaving;
  for (GameObject* o : doomed) {
    if (o->parent_ && o->parent_->dead_) continue;
    leaving.emplace_back(o->parent_ ? &o->parent_->children_ : &RootList(o->keptAcrossLoads_), o);
  }
  std::sort(leaving.begin(), leaving.end());
  List graveyard;
  for (auto from = leaving.begin(); from != leaving.end();) {
    List& list = *from->first;
    const auto to = std::find_if(from, leaving.end(), [&](const auto& l) { return l.first != &list; });
    const auto gone = [&](const std::unique_ptr<GameObject>& owned) {
      return std::binary_search(from, to, std::pair{&list, owned.get()});
    };
    const auto first = std::find_if(list.begin(), list.end(), gone);
    auto kept = first;
    for (auto it = first; it != list.end(); ++it) {
      if (gone(*it)) {
        graveyard.push_back(std::move(*it));
      } else {
        *kept++ = std::move(*it);
      }
    }
    list.erase(kept, list.end());
    from = to;
  }
  graveyard.clear();
}

void Engine::DestroyComponentNow(Component* c) {
  c->dying_ = true;
  routines_.StopAll(c);
  if (c->live_) {
    c->live_ = false;
    RemoveFromUpdates(*c);
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awakened_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  // The hooks may have re-armed it; nothing may point at it once it is freed.
  routines_.StopAll(c);
  RemoveFromUpdates(*c);
  NoteHierarchyChange();
  auto& list = c->gameObject_->components_;
  std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::RunDestroys() {
  // OnDestroy hooks may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    componentDestroyQueue_.Drain([this](std::vector<Ref<Component>>& components) {
      for (auto& ref : components) {
        if (Component* c = ref.get()) DestroyComponentNow(c);
      }
    });
    destroyQueue_.Drain([this](std::vector<Ref<GameObject>>& objects) { DestroyTrees(objects); });
  }
}

void Engine::PerformSceneLoad(const std::string& name) {
  const SceneManager::Builder* builder = scenes_.BuilderOf(name);
  if (!builder) return;
  std::vector<Ref<GameObject>> old;
  old.reserve(sceneRoots_.size());
  for (auto& root : sceneRoots_) old.emplace_back(root.get());
  DestroyTrees(old);
  RunDestroys();
  // The builder may be replaced while it runs (Register from a hook); run a copy.
  const SceneManager::Builder build = *builder;
  // A builder that throws leaves what it built so far; the scene counts as loaded.
  Guard(nullptr, "building the scene \"" + name + "\"", [&] { Build([&] { build(*this); }); });
  scenes_.MarkLoaded(name);
  // What the new scene's hooks destroyed (a second copy of a singleton) goes in this frame.
  RunDestroys();
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!scenes_.Has(name)) {
    log_.Error("scene \"" + std::string(name) + "\" is not registered");
    return false;
  }
  if (busy_ > 0) {
    log_.Error("scene \"" + std::string(name) +
               "\" cannot be loaded at once from inside a frame; SceneManager::LoadScene loads it "
               "at the frame's end");
    return false;
  }
  const Busy busy(busy_);
  PerformSceneLoad(std::string(name));
  return true;
}

std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(sceneRoots_.size() + keptRoots_.size());
  for (const auto& r : sceneRoots_) out.push_back(r.get());
  for (const auto& r : keptRoots_) out.push_back(r.get());
  return out;
}

GameObject* Engine::Find(std::string_view name) const {
  GameObject* found = nullptr;
  for (GameObject* root : Roots()) {
    const bool more = WalkTree(*root, [&](GameObject& o, int) {
      if (o.dead_ || !o.activeInHierarchy()) return WalkStep::Over;
      if (o.name() != name) return WalkStep::Into;
      found = &o;
      return WalkStep::Stop;
    });
    if (!more) return found;
  }
  return nullptr;
}

}  // namespace mf

#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace mf {

class Component;

// A kind of component that game code finds by type while the scenes are full (the
// scene-wide managers: the navigator, the mission controller) declares
//
//   static constexpr bool kKeptInRegistry = true;
//
// and Engine::FindObjectOfType<T>() then costs the same however many objects the scenes
// hold. Singleton<T> declares it for every singleton kind. Meant for kinds with few
// instances: leaving the registry costs in proportion to the kind's active instances.
template <class T>
concept KeptInRegistry = requires { requires T::kKeptInRegistry; };

// The engine's registry of such kinds: for each kind registered in this engine, its
// components whose objects are active in the hierarchy (by the object's own flag, as the
// engine's walks read it), kept in step by the engine as components are added and
// removed and objects are activated, deactivated and destroyed. A kind is registered the
// first time it is looked up; the engine then files the components it already has.
class ComponentRegistry {
 public:
  // The most kinds one engine keeps; lookups of further kinds walk the scenes.
  static constexpr std::size_t kMaxKinds = 64;

  // A listed component and the same object as its registered kind.
  struct Entry {
    Component* component;
    void* typed;
  };

  // The components of kind T listed now, or nullptr when T is not registered here.
  template <class T>
  const std::vector<Entry>* Listed() const {
    const std::size_t id = KindId<T>();
    if (id >= localOf_.size() || localOf_[id] < 0) return nullptr;
    return &kinds_[static_cast<std::size_t>(localOf_[id])].listed;
  }
  // Registers kind T; false when the registry is full. The caller then files every
  // existing component with Added().
  template <class T>
  bool Register() {
    return AddKind(KindId<T>(), [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
  }

  // A component was attached (or is filed at a kind's registration); `active`: its object
  // is active in the hierarchy.
  void Added(Component& c, bool active);
  // Its object's activity changed.
  void SetActive(Component& c, bool active);
  // It is about to be freed.
  void Removed(Component& c) { SetActive(c, false); }

  bool empty() const { return kinds_.empty(); }

 private:
  using Cast = void* (*)(Component&);
  struct Kind {
    Cast cast;
    std::vector<Entry> listed;
  };

  // A number per kind, the same in every engine of the process.
  static std::size_t NextKindId();
  template <class T>
  static std::size_t KindId() {
    static const std::size_t id = NextKindId();
    return id;
  }

  bool AddKind(std::size_t id, Cast cast);
  // The kinds (bits of kinds_) an object of `c`'s dynamic type belongs to.
  std::uint64_t KindsOf(Component& c);

  std::vector<Kind> kinds_;
  std::vector<int> localOf_;  // process-wide kind number -> index in kinds_, or -1
  std::unordered_map<std::type_index, std::uint64_t> kindsOfType_;
};

}  // namespace mf

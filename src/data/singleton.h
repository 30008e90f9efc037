#pragma once

#include "platform/engine/engine.h"

namespace mf {

// Base of the scene-wide managers other code reaches through T::Instance(). Each kind T has
// one registered instance; a second object of the kind that wakes while the first is alive
// removes itself. A kind names itself for the object Instance() creates:
//
//   struct MapManager : Singleton<MapManager> {
//     static constexpr const char* kTypeName = "MapManager";
//     void Awake() override { Singleton::Awake(); ... }  // base step first
//   };
template <class T>
class Singleton : public Component {
 public:
  // Set by the scene builder before waking: the object is kept across scene loads.
  bool dontDestroy = false;

  // The registered instance. With none alive: the first live T found in the loaded scenes
  // is registered, else a new object named T::kTypeName is created with a T on it (which
  // wakes at once, outside a build). Never null.
  static T* Instance() {
    if (T* live = m_instance.get()) return live;
    Engine& engine = Engine::Current();
    if (T* found = engine.FindObjectOfType<T>()) {
      m_instance = found;
      return found;
    }
    GameObject& object = engine.CreateGameObject(T::kTypeName);
    T& created = object.AddComponent<T>();
    m_instance = &created;
    return &created;
  }

  // The creation step; derived kinds call it first. A live registration of another object
  // makes this one a duplicate: its whole object is destroyed at the end of the frame (the
  // derived steps still run until then). Otherwise this registers itself and, with
  // dontDestroy, moves its object to the root and keeps it across scene loads. A
  // registration naming this very object (made by an early Instance()) is not a duplicate.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* live = m_instance.get(); live && live != self) {
      engine().Destroy(&gameObject());
      return;
    }
    m_instance = self;
    if (dontDestroy) {
      gameObject().SetParent(nullptr);
      engine().DontDestroyOnLoad(&gameObject());
    }
  }

 protected:
  // Class-wide per kind; a weak handle, so it reads empty once its object is destroyed
  // (also when a test's engine goes away with every object in it).
  static inline Ref<T> m_instance;
};

}  // namespace mf

#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/engine/object_pool.h"

namespace mf {

// Where the engine records whether an object still exists: one small cell per object in a
// table that lives as long as the process, holding the object's generation. Freeing the
// object bumps the generation; a later object may take the cell with the new one. A handle
// keeps the cell's address and the generation it saw, so asking whether its object still
// exists is one read of a dense table, and stays safe after the object's engine is gone.
class LifeCells {
 public:
  using Cell = std::uint32_t;
  // A cell for a new object; its value is the object's generation. Thread-safe.
  static Cell* Take();
  // The object is being freed: every handle to it reads empty from now on. Thread-safe.
  static void Give(Cell* cell);
  // A cell no object ever holds, for empty handles (its value is 0).
  static const Cell* None() { return &none_; }

 private:
  static const Cell none_;
};

// Base of everything the engine owns and hands out weak handles to (game objects and
// components). Its life cell changes the moment the object is freed, which is what lets a
// Ref<T> read as empty afterwards. Made with new, an object lives in the pool of its size
// (ObjectPool), beside the others of its kind.
class Object {
 public:
  Object() : life_(LifeCells::Take()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { LifeCells::Give(life_); }

  static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) noexcept { ObjectPool::Free(memory, size); }
  // A kind aligned beyond 16 bytes is not pooled.
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* memory, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(memory, align);
  }

 private:
  template <class T>
  friend class Ref;
  LifeCells::Cell* life_;
};

// Weak handle to an engine object. Reads as empty (nullptr, false) once the object has been
// destroyed, so code may keep one across frames, scene loads and engines without dangling.
// A handle to a derived kind converts to one of its base implicitly; the other way round is
// explicit and checked: Ref<Button>(componentRef) is empty unless the object is a Button.
// Reading one costs a single load from the life-cell table, whatever the object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (!object) return;
    ptr_ = object;
    cell_ = object->life_;
    generation_ = *cell_;
  }
  template <class U>
    requires(std::is_base_of_v<T, U> || std::is_base_of_v<U, T>)
  explicit(!std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(Convert(other.get())) {}

  // The object, or nullptr when none was set or it has been destroyed.
  T* get() const { return *cell_ == generation_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  static T* Convert(U* object) {
    if constexpr (std::is_convertible_v<U*, T*>) {
      return object;
    } else {
      return dynamic_cast<T*>(object);
    }
  }

  // Empty: the none cell reads 0, the generation matches, and the pointer is null.
  T* ptr_ = nullptr;
  const LifeCells::Cell* cell_ = LifeCells::None();
  LifeCells::Cell generation_ = 0;
};

}  // namespace mf

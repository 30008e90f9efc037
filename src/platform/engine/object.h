#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace mf {

// Base of everything the engine owns and hands out weak handles to (game objects and
// components). Its lifetime token expires the moment the object is freed, which is
// what lets a Ref<T> read as empty afterwards.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<const void> lifetime() const { return life_; }

 private:
  std::shared_ptr<const void> life_;
};

// Weak handle to an engine object. Reads as empty (nullptr, false) once the object has been
// destroyed, so code may keep one across frames and scene loads without dangling.
// A handle to a derived kind converts to one of its base implicitly; the other way round is
// explicit and checked: Ref<Button>(componentRef) is empty unless the object is a Button.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->lifetime() : std::weak_ptr<const void>{}) {}
  template <class U>
    requires(std::is_base_of_v<T, U> || std::is_base_of_v<U, T>)
  explicit(!std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(Convert(other.get())) {}

  // The object, or nullptr when none was set or it has been destroyed.
  T* get() const { return life_.expired() ? nullptr : ptr_; }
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

  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace mf

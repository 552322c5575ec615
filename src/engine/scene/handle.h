#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// What a handle can point to: an object or a component. Its scene keeps a generation counter for it that outlives
// it, and that moves on when it is destroyed.
class Tracked {
 public:
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  bool IsAlive() const { return counter_ != nullptr && *counter_ == generation_; }

 protected:
  Tracked() = default;
  ~Tracked() = default;

 private:
  template <class>
  friend class Handle;
  friend class Scene;

  uint32_t* counter_ = nullptr;
  uint32_t generation_ = 0;
};

[[noreturn]] void AbortOnAbsent(const std::type_info& type);

// The way to keep hold of an object or a component. It reads as absent from the moment that its target is destroyed;
// following an absent handle is a bug, and stops the program. A handle must not be used once its scene is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target == nullptr) return;
    const Tracked& tracked = *target;
    target_ = target;
    counter_ = tracked.counter_;
    generation_ = tracked.generation_;
  }
  template <class Derived>
  requires std::convertible_to<Derived*, T*> Handle(const Handle<Derived>& other) : Handle(other.Get()) {}

  explicit operator bool() const { return counter_ != nullptr && *counter_ == generation_; }

  // Null when absent. The pointer is good until the running callback returns.
  T* Get() const { return *this ? target_ : nullptr; }

  T* operator->() const {
    if (!*this) AbortOnAbsent(typeid(T*));
    return target_;
  }
  T& operator*() const { return *operator->(); }

  bool operator==(const Handle& other) const { return Get() == other.Get(); }

 private:
  T* target_ = nullptr;
  const uint32_t* counter_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace engine

#pragma once
// Ref<T>: a weak reference to a game object or component. It reads empty once
// its target is destroyed (the target's generation has moved on), so anything
// that lives across frames — a callback, a tween, a routine, a field pointing
// at another object — holds one instead of a raw pointer.

#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "platform/scene/object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like assigning null, on purpose
  Ref(T* target) {        // NOLINT: implicit, so a pointer is passed where a Ref is stored
    if (target != nullptr) {
      const Object& base = *target;
      ptr_ = target;
      slot_ = base.slot_;
      generation_ = base.generation_;
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT: implicit on purpose

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: a Ref<Derived> is a Ref<Base>

  // The target, or nullptr once it has been destroyed.
  T* get() const { return ptr_ != nullptr && detail::LifeTable::Alive(slot_, generation_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  // Reaching through an empty Ref is an authoring error the frame loop logs.
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  void reset() { *this = Ref(); }

  // Two Refs are equal when they read the same target (two empty Refs are).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T& Checked() const {
    T* target = get();
    if (target == nullptr) throw std::runtime_error("the referenced object has been destroyed");
    return *target;
  }

  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace platform

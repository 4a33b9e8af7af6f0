#pragma once
// The base of everything a Ref<T> can point at (game objects and components).
// Each object holds a slot in one process-wide table of generations; the slot's
// generation moves on when the object is destroyed, so every Ref taken earlier
// reads empty from then on, even after the memory is reused.

#include <cstdint>
#include <vector>

namespace platform {

namespace detail {

// Process-wide, never freed: a Ref may outlive the engine that made its target.
class LifeTable {
 public:
  static std::uint32_t Acquire(std::uint32_t& generation);
  static void Release(std::uint32_t slot);
  static bool Alive(std::uint32_t slot, std::uint32_t generation) { return Generations()[slot] == generation; }

 private:
  static std::vector<std::uint32_t>& Generations();
};

}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once the object has been destroyed (it may still be in memory
  // until the end of the frame).
  bool IsAlive() const { return alive_; }

 protected:
  // Called by the scene when the object is destroyed: every Ref to it empties.
  void Kill();

 private:
  template <class>
  friend class Ref;
  friend class ObjectKey;

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  bool alive_ = true;
};

// Identity of an object that outlives it: compares equal to a live object
// only while that object is the one it was taken from.
class ObjectKey {
 public:
  ObjectKey() = default;
  explicit ObjectKey(const Object& object) : slot_(object.slot_), generation_(object.generation_), set_(true) {}

  bool Alive() const { return set_ && detail::LifeTable::Alive(slot_, generation_); }
  bool Is(const Object& object) const {
    return set_ && object.slot_ == slot_ && object.generation_ == generation_ && object.alive_;
  }
  friend bool operator==(const ObjectKey& a, const ObjectKey& b) = default;

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  bool set_ = false;
};

}  // namespace platform

/*
 * Hands each object a slot and the slot's current generation, and reuses slots once their objects
 * are gone.
 */
#include "platform/scene/object.h"

namespace platform {
namespace detail {
namespace {

std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> slots;
  return slots;
}

}  // namespace

std::vector<std::uint32_t>& LifeTable::Generations() {
  static std::vector<std::uint32_t> generations;
  return generations;
}

std::uint32_t LifeTable::Acquire(std::uint32_t& generation) {
  auto& generations = Generations();
  auto& free = FreeSlots();
  std::uint32_t slot = 0;
  if (free.empty()) {
    slot = static_cast<std::uint32_t>(generations.size());
    generations.push_back(1);
  } else {
    slot = free.back();
    free.pop_back();
  }
  generation = generations[slot];
  return slot;
}

void LifeTable::Release(std::uint32_t slot) {
  // A slot first used at generation 1 is reused at 2, so keys holding 1 no longer match.
  ++Generations()[slot];
  FreeSlots().push_back(slot);
}

}  // namespace detail

Object::Object() { slot_ = detail::LifeTable::Acquire(generation_); }

Object::~Object() { Kill(); }

void Object::Kill() {
  // The destructor calls this again after an earlier Kill; a second release would give two objects
  // one slot.
  if (!alive_) return;
  alive_ = false;
  detail::LifeTable::Release(slot_);
}

}  // namespace platform

/*
 * Hands out template copies from one list, with a copy's own active flag as the mark of whether it
 * is free, so Recycle needs no access to the list. With three copies in use and one recycled, the
 * next Spawn of that template reuses it and the size stays 3.
 */
#include "ui/framework/object_pool.h"

#include <algorithm>

#include "platform/tween/tween_runner.h"

platform::GameObject& ObjectPool::Spawn(const platform::Template& source, platform::GameObject* parent) {
  // Dropping destroyed copies first lets the loop below dereference each entry.
  std::erase_if(copies_, [](const Copy& copy) { return !copy.object; });
  for (const Copy& copy : copies_) {
    platform::GameObject& object = *copy.object;
    if (object.activeSelf() || copy.templateName != source.name) continue;
    if (object.parent() != parent) object.SetParent(parent);
    object.SetAsLastSibling();  // drawn over what came before, as a new copy would be
    object.SetActive(true);
    return object;
  }
  platform::GameObject& object = platform::Instantiate(source, parent);
  copies_.push_back({&object, source.name});
  object.SetActive(true);
  return object;
}

void ObjectPool::Recycle(platform::GameObject& copy) {
  platform::Tweens().Cancel(copy);
  copy.SetActive(false);
}

std::size_t ObjectPool::size() const {
  // Destroyed copies stay listed until the next Spawn, so they are left out of the count here.
  return static_cast<std::size_t>(std::ranges::count_if(copies_, [](const Copy& copy) { return bool(copy.object); }));
}

bool ObjectPool::Owns(const platform::GameObject& object) const {
  return std::ranges::any_of(copies_, [&](const Copy& copy) { return copy.object == &object; });
}

#pragma once
// ObjectPool: copies of templates kept for reuse, so effects that come and
// go many times a minute (floating texts, icon pops, coin bursts, toasts)
// make their objects once.
//
// - Spawn gives an active copy, last under the parent (drawn over the
//   others): an inactive copy of the same template (by name) when there is
//   one, else a new one.
// - A copy is free again once it is inactive: Recycle deactivates it (and
//   ends its tweens), and a copy that deactivates itself (a burst at its
//   end) is free as well. It stays where it is until spawned again.
// - A copy destroyed elsewhere is forgotten.
// The number of copies is the most that were ever in use at once.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

class ObjectPool {
 public:
  platform::GameObject& Spawn(const platform::Template& source, platform::GameObject* parent);
  static void Recycle(platform::GameObject& copy);

  // Copies alive, in use or free.
  std::size_t size() const;
  bool Owns(const platform::GameObject& object) const;

 private:
  struct Copy {
    platform::Ref<platform::GameObject> object;
    std::string templateName;
  };
  std::vector<Copy> copies_;
};

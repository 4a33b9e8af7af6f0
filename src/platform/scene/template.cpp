/*
 * Runs a template's build function on a newly created root inside a build scope.
 */
#include "platform/scene/template.h"

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/scene/world.h"

namespace platform {

GameObject& Instantiate(const Template& source, GameObject* parent) {
  if (!source) throw std::invalid_argument("template '" + source.name + "' has no build function");
  World& world = parent != nullptr ? parent->world() : Engine::Current().world();
  // Opened before the root exists, so the root too wakes only when the outermost scope closes.
  World::BuildScope scope(world);
  GameObject& root = world.CreateObject(source.name, parent, source.kind);
  source.build(root);
  return root;
}

}  // namespace platform

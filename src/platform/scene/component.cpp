/*
 * Passes a component's calls on to the game object it is attached to and, through that object, to
 * the world and the engine's routine runner.
 */
#include "platform/scene/component.h"

#include "platform/engine/engine.h"
#include "platform/scene/world.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

RectTransform* Component::rectTransform() const { return gameObject_->rectTransform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  // Before attachment there is no world to tell, so only the flag is kept.
  if (gameObject_ == nullptr) {
    enabled_ = enabled;
    return;
  }
  gameObject_->world().SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return gameObject_->world().engine().routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { gameObject_->world().engine().routines().StopOwnedBy(*this); }

}  // namespace platform

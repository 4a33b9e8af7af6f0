/*
 * Runs a screen's in and out animations by handing them to the UScreenAnimation on its context
 * object, which is looked up afresh at each call. A missing animation reads as no transition
 * running, but makes a run throw.
 */
#include "ui/framework/base_screen.h"

#include <stdexcept>
#include <string>

#include "platform/scene/kind_registry.h"

// Null both for an unset context object and for one without an animation, so RequireAnimation
// gives the same error for either.
UScreenAnimation* BaseScreen::Animation() const {
  return contextObject ? contextObject->GetComponent<UScreenAnimation>() : nullptr;
}

UScreenAnimation& BaseScreen::RequireAnimation() const {
  UScreenAnimation* animation = Animation();
  if (animation == nullptr) {
    throw std::logic_error("UI Screen " + platform::KindRegistry::NameOf(GetScreenType()) +
                           " has no screen animation on its context object; give it one "
                           "(UScreenBaseAnimation for a screen without motion)");
  }
  return *animation;
}

bool BaseScreen::IsScreenTransitionRunning() const {
  const UScreenAnimation* animation = Animation();
  return animation != nullptr && animation->IsScreenTransitionRunning(*this);
}

void BaseScreen::RunScreenInAnimation(const DataBundle* bundle, std::function<void()> done) {
  RequireAnimation().RunScreenInAnimation(*this, bundle, std::move(done));
}

void BaseScreen::RunScreenOutAnimation(const DataBundle* bundle, std::function<void()> done) {
  RequireAnimation().RunScreenOutAnimation(*this, bundle, std::move(done));
}

/*
 * Turns its object a little every frame, after an optional random turn from Start, OnEnable or
 * both.
 */
#include "presentation/continue_rotation.h"

#include <random>

#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"

namespace {

struct ContinueRotationRunState {
  std::mt19937 random{1};
};

}  // namespace

void ContinueRotation::Start() {
  if (randomInStart) TurnAtRandom();
}

void ContinueRotation::OnEnable() {
  if (randomOnEnable) TurnAtRandom();
}

void ContinueRotation::Update() {
  const auto deltaTime = static_cast<float>(platform::Engine::Current().time().deltaTime);
  transform().localRotation = transform().localRotation * platform::Quat::Euler(speed * deltaTime);
}

void ContinueRotation::TurnAtRandom() {
  std::uniform_real_distribution<float> factor(-10, 10);
  // One factor is drawn for all three axes, so the axis of the turn stays that of speed: (1, 2, 0)
  // with a factor of 4 turns by (4, 8, 0).
  transform().localRotation =
      transform().localRotation * platform::Quat::Euler(speed * factor(platform::RunContext::Get<ContinueRotationRunState>().random));
}

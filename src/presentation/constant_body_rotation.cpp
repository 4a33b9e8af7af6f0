/*
 * Spins a body by its rotationVector and lets a swipe's speed die down to the steady one.
 * ReleaseSpin works out a spin from a swipe and Spin stores one; Update then turns the body and
 * eases the spin. The shared speed scales the turning but not the easing.
 */
#include "presentation/constant_body_rotation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/scene/game_object.h"

namespace {

struct BodyRotationRunState {
  float speed = 0.5f;
};

platform::Quat Normalized(platform::Quat q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return length > 0 ? platform::Quat{q.x / length, q.y / length, q.z / length, q.w / length} : platform::Quat{};
}

}  // namespace

float& ConstantBodyRotation::speed() { return platform::RunContext::Get<BodyRotationRunState>().speed; }

void ConstantBodyRotation::ResetRotation() { transform().localRotation = platform::Quat::Identity(); }

float ConstantBodyRotation::ReleaseSpin(float fromShare, float toShare) {
  const float swiped = std::min(std::abs(toShare - fromShare), 1.0f);
  // A swipe from 0.2 to 0.6 covers 0.4 of the width: 5 + 0.4 * 495 = 203, returned as -203. A NaN
  // share counts as a tap.
  const float speed = platform::Lerp(kSlowestSpin, kFastestSpin, std::isfinite(swiped) ? swiped : 0.0f);
  return toShare > fromShare ? -speed : speed;
}

void ConstantBodyRotation::Spin(float degreesPerSecond) {
  if (std::isfinite(degreesPerSecond)) rotationVector.y = std::clamp(degreesPerSecond, -kFastestSpin, kFastestSpin);
}

void ConstantBodyRotation::Update() {
  const auto deltaTime = static_cast<float>(platform::Engine::Current().time().deltaTime);
  platform::Transform& body = transform();
  // Renormalised each frame, so turning for hours never skews the body.
  body.localRotation = Normalized(body.localRotation * platform::Quat::Euler(rotationVector * (deltaTime * speed())));
  const float direction = rotationVector.y < 0 ? -1.0f : 1.0f;  // a spin of 0 counts as forwards
  // At 60 frames a second a spin of 500 drops to about 496 in the first frame; one of -500 eases
  // towards -30.
  rotationVector.y =
      platform::Lerp(rotationVector.y, direction * BODY_ROTATION_SPEED, std::min(1.0f, rate * deltaTime));
}

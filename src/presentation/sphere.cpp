/*
 * Runs the ball as a state machine: Free, Held, Slinging, Thrown, Gliding and back to Free. Update
 * advances the timers and handles the finger, while the body's fixed-step and collision events,
 * hooked up in Start, push the sling or cut it short. The timed states share stateTime_, so
 * entering Slinging, Thrown or Gliding sets it to zero. The body is kinematic in Held and Gliding,
 * where positions are written directly, and is handed back to the physics afterwards.
 */
#include "presentation/sphere.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/render3d/camera.h"
#include "presentation/perlin_shake.h"

namespace {

using platform::PointerPhase;
using platform::Vec2;
using platform::Vec3;

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

platform::Rigidbody& Sphere::Body() const { return *gameObject().GetComponent<platform::Rigidbody>(); }

void Sphere::Start() {
  spawnPosition = spawnRoot ? spawnRoot->transform().position() : transform().localPosition;
  platform::Rigidbody& body = Body();
  body.onCollisionEnter.Add(this, [this](platform::Collider&) { OnCollision(); });
  body.onFixedStep.Add(this, [this](float step) { SlingStep(step); });
}

void Sphere::OnDestroy() {
  if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
    body->onCollisionEnter.Remove(this);
    body->onFixedStep.Remove(this);
  }
}

float Sphere::GetDistanceFromBoxCenter() const {
  const platform::Camera* camera = platform::Camera::main();
  // Infinitely far without a camera, so the radius test in UpdateGrabSphere refuses the grab.
  if (camera == nullptr) return INFINITY;
  const Vec3 eye = camera->transform().position();
  const Vec3 at = transform().position();
  return Length(at - Vec3{eye.x, eye.y, at.z});
}

void Sphere::Update() {
  const platform::Input& input = platform::Engine::Current().input();
  const Vec3 tilt = input.acceleration();
  Body().AddForce({tilt.x * kTiltForce, tilt.y * kTiltForce, 0});
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  const auto deltaTime = static_cast<float>(platform::Engine::Current().time().deltaTime);
  stateTime_ += deltaTime;
  switch (state_) {
    case State::Gliding: Glide(); return;
    case State::Slinging:
      if (stateTime_ >= kSlingSeconds) EndSling();
      break;
    case State::Thrown:
      // A throw that timed out takes the same path as a hit, camera shake included.
      if (stateTime_ >= kThrownSeconds) OnCollision();
      break;
    default: break;
  }
  UpdateGrabSphere();
  if (isHeld) {
    // An empty touch list counts as released too; the pull kept from the last frame with a finger
    // then decides what follows.
    const bool released = input.touchCount() == 0 || input.GetTouch(0).phase == PointerPhase::Ended ||
                          input.GetTouch(0).phase == PointerPhase::Canceled;
    FollowThePointer(released);
  }
}

void Sphere::UpdateGrabSphere() {
  const platform::Input& input = platform::Engine::Current().input();
  if (isHeld || state_ != State::Free || input.touchCount() == 0) return;
  if (input.GetTouch(0).phase != PointerPhase::Began || GetDistanceFromBoxCenter() >= radius) return;
  const platform::Camera* camera = platform::Camera::main();
  platform::RaycastHit hit;
  if (camera == nullptr || !platform::Physics::Raycast(camera->ScreenPointToRay(input.GetTouch(0).position), hit) ||
      &hit.collider->gameObject() != &gameObject()) {
    return;
  }
  isHeld = true;
  state_ = State::Held;
  Body().SetKinematic(true);
}

void Sphere::FollowThePointer(bool released) {
  const platform::Input& input = platform::Engine::Current().input();
  const platform::Camera* camera = platform::Camera::main();
  if (camera != nullptr && input.touchCount() > 0) {
    const Vec2 screen = input.GetTouch(0).position;
    // The finger has no depth of its own, so the point is taken at the ball's distance from the
    // camera along z.
    const float depth = transform().position().z - camera->transform().position().z;
    const Vec3 point = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    const Vec2 pull = Flat(point) - Flat(spawnPosition);
    pull_ = Length(pull);
    if (!std::isfinite(pull_)) {
      pull_ = 0;
    } else if (pull_ > radius) {
      // Keeps the direction and cuts the length: with radius 1 a pull of (3, 4), length 5, becomes
      // (0.6, 0.8).
      const Vec2 held = pull / pull_ * radius;
      transform().localPosition = {spawnPosition.x + held.x, spawnPosition.y + held.y, spawnPosition.z};
      pull_ = radius;
    } else {
      transform().localPosition = {point.x, point.y, spawnPosition.z};
    }
  }
  if (!released) return;
  isHeld = false;
  if (pull_ > kSmallestPull) {
    StartSling();
  } else {
    transform().localPosition = spawnPosition;
    Body().SetKinematic(false);
    state_ = State::Free;
  }
}

void Sphere::StartSling() {
  Body().SetKinematic(false);
  slingFrom_ = Flat(transform().localPosition);
  const Vec2 home = Flat(spawnPosition) - slingFrom_;
  slingDistance_ = Length(home);
  // A zero distance has no direction; SlingStep ends such a sling at its first step.
  slingDirection_ = slingDistance_ > 0 ? home / slingDistance_ : Vec2{};
  // Thrown from the release on: a collision on the way home counts.
  isBeingThrown = true;
  state_ = State::Slinging;
  stateTime_ = 0;
}

void Sphere::SlingStep(float step) {
  if (state_ != State::Slinging) return;
  const float travelled = Length(Flat(transform().localPosition) - slingFrom_);
  if (slingDistance_ <= 0 || travelled > slingDistance_) {
    EndSling();
    return;
  }
  // The push weakens towards home, but the 1 keeps it above zero: with strength 1000, step 0.02
  // and distance 1 it falls from 40 at the start to 20 at home.
  const float push = flingStrength * step * (slingDistance_ + 1 - travelled);
  Body().AddForce({slingDirection_.x * push, slingDirection_.y * push, 0});
}

// isBeingThrown stays set, so a collision after the sling still starts the glide.
void Sphere::EndSling() {
  state_ = State::Thrown;
  stateTime_ = 0;
}

void Sphere::OnCollision() {
  // Contacts of a ball merely drifting, held or already gliding change nothing.
  if (!isBeingThrown) return;
  isBeingThrown = false;
  shouldLerpToOrigin = true;
  if (const platform::Camera* camera = platform::Camera::main()) {
    if (auto* shake = camera->gameObject().GetComponent<PerlinShake>()) shake->PlayShake();
  }
  Body().SetKinematic(true);
  glideFrom_ = transform().localPosition;
  state_ = State::Gliding;
  stateTime_ = 0;
}

void Sphere::Glide() {
  const float t = std::min(stateTime_, kGlideSeconds);
  // Starts slowly and speeds up: halfway, at 0.2 s, eased is 1 − cos(π/4), about 0.29.
  const float eased = 1 - std::cos(t / kGlideSeconds * std::numbers::pi_v<float> / 2);
  transform().localPosition = platform::Lerp(glideFrom_, spawnPosition, eased);
  if (stateTime_ < kGlideSeconds) return;
  transform().localPosition = spawnPosition;
  shouldLerpToOrigin = false;
  Body().SetKinematic(false);
  state_ = State::Free;
}

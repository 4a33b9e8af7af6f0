/*
 * Moves a body in fixed steps and pushes its ball out of the colliders it overlaps. Update banks
 * frame time and spends it through Step, which updates velocity before position, then lets
 * ResolveContacts correct both. Forces added between frames act in the next step alone, so later
 * steps of that frame feel only what onFixedStep listeners add.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

void Rigidbody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (kinematic) {
    velocity = {};
    force_ = {};
  }
}

void Rigidbody::AddForce(Vec3 force) {
  if (!kinematic_ && std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z)) force_ += force;
}

void Rigidbody::Update() {
  pending_ += Engine::Current().time().deltaTime;
  int steps = 0;
  while (pending_ >= kFixedStep && steps < kMaxStepsPerFrame) {
    pending_ -= kFixedStep;
    ++steps;
    Step(kFixedStep);
  }
  // After a 0.5 s frame, 8 steps use 0.16 and the 0.34 left is cut to 0.02.
  if (steps == kMaxStepsPerFrame) pending_ = std::min(pending_, static_cast<double>(kFixedStep));
}

void Rigidbody::Step(float step) {
  onFixedStep.Invoke(step);
  if (!kinematic_) {
    velocity += force_ * (step / std::max(mass, 1e-6f));
    // The floor stops strong drag from reversing the motion: drag 60 gives 1 - 1.2, taken as 0.
    velocity = velocity * std::max(0.0f, 1 - drag * step);
    transform().localPosition += velocity * step;
  }
  force_ = {};
  ResolveContacts();
}

void Rigidbody::ResolveContacts() {
  const auto* ball = gameObject().GetComponent<SphereCollider>();
  // A kinematic body is placed by its owner and touches nothing: its
  // contacts begin afresh once it moves by itself again.
  if (ball == nullptr || !ball->isActiveAndEnabled() || kinematic_) {
    touching_.clear();
    return;
  }
  const Vec3 scale = transform().lossyScale();
  const float radius = ball->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  std::vector<const Collider*> touching;
  for (const Collider* other : gameObject().world().Live<Collider>()) {
    if (other == ball || &other->gameObject() == &gameObject()) continue;
    // Worked out afresh for each collider, since an earlier push may have moved the body.
    const Vec3 centre = transform().TransformPoint(ball->center);
    const Vec3 nearest = other->ClosestPoint(centre);
    const Vec3 out = centre - nearest;
    const float distance = Length(out);
    if (distance >= radius) continue;
    touching.push_back(other);
    // A centre inside the shape is pushed back the way it came.
    const Vec3 normal = distance > 1e-6f ? out / distance : Normalize(-velocity);
    transform().localPosition += normal * (radius - distance);
    const float into = Dot(velocity, normal);
    // With into -4 and bounciness 0.5, 6 is added along the normal, leaving 2 outwards.
    if (into < 0) velocity -= normal * (into * (1 + bounciness));
    if (std::find(touching_.begin(), touching_.end(), other) == touching_.end()) {
      onCollisionEnter.Invoke(const_cast<Collider&>(*other));
    }
  }
  // Replaced only after the loop, which needs the previous step's contacts to recognise new ones.
  touching_ = std::move(touching);
}

}  // namespace platform

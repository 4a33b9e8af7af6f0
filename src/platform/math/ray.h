#pragma once
// A half-line of the 3D scene: what a press on the screen becomes, and what
// colliders are tested against.

#include "platform/math/vector.h"

namespace platform {

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::Forward();  // unit length

  Ray() = default;
  // The direction is normalised (a zero one stays zero and meets nothing).
  Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(Normalize(direction)) {}

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform

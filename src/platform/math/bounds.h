#pragma once
// An axis-aligned box: a mesh's extent and a box collider's shape.

#include "platform/math/vector.h"

namespace platform {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size, never negative

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) / 2, (max - min) / 2}; }

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2; }
  bool Contains(Vec3 p) const;
  // Grows to hold the point.
  void Encapsulate(Vec3 p) { *this = FromMinMax(Min(min(), p), Max(max(), p)); }

  // Where a line origin + t · direction (direction of any length) first
  // enters the box, t ≥ 0, with the outward normal of the face it crosses.
  // A line that starts inside enters nowhere.
  bool IntersectRay(Vec3 origin, Vec3 direction, float& t, Vec3& normal) const;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform

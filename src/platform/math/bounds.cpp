/*
 * Point and ray tests against the box, both working from its min and max corners; the ray test
 * calls the point test first.
 */
#include "platform/math/bounds.h"

#include <limits>
#include <utility>

namespace platform {

bool Bounds::Contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Sets t and normal only when it returns true. For corners -1 and 1, origin (0, 0, -3) and
// direction (0, 0, 2), the z slab gives near 1 and far 2, so t is 1 and the normal (0, 0, -1).
bool Bounds::IntersectRay(Vec3 origin, Vec3 direction, float& t, Vec3& normal) const {
  if (Contains(origin)) return false;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const Vec3 lo3 = min(), hi3 = max();
  const float lo[3] = {lo3.x, lo3.y, lo3.z};
  const float hi[3] = {hi3.x, hi3.y, hi3.z};
  // Slabs: the line is inside the box where it is inside all three.
  float enter = 0;
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // A line parallel to this slab never crosses its faces, and dividing would give infinity or
    // NaN.
    if (d[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float near = (lo[axis] - o[axis]) / d[axis];
    float far = (hi[axis] - o[axis]) / d[axis];
    float sign = -1;
    if (near > far) {
      std::swap(near, far);
      sign = 1;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    if (far < leave) leave = far;
    if (enter > leave) return false;
  }
  if (enterAxis < 0) return false;
  t = enter;
  normal = {};
  (enterAxis == 0 ? normal.x : enterAxis == 1 ? normal.y : normal.z) = enterSign;
  return true;
}

}  // namespace platform

/*
 * Casts rays against spheres, capsules and boxes and finds the points of them nearest a given
 * point. Collider::Raycast takes the ray into local space, has the shape's LocalEntry find the
 * entry and its normal, and carries the result back to the world; ClosestPoint makes the same
 * round trip through LocalClosest. Physics::Raycast tries each collider on the world's live list,
 * which OnEnable and OnDisable maintain, and keeps the nearest hit.
 */
#include "platform/render3d/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/math/bounds.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// The smaller root of |origin + t · direction − centre|² = r², when the
// line starts outside the ball and enters it at t ≥ 0.
bool BallEntry(Vec3 origin, Vec3 direction, Vec3 centre, float radius, float& t) {
  const Vec3 m = origin - centre;
  const float c = Dot(m, m) - radius * radius;
  if (c <= 0) return false;  // inside or on it
  const float a = Dot(direction, direction);
  const float b = Dot(m, direction);
  if (a == 0 || b >= 0) return false;  // standing still, or heading away
  const float discriminant = b * b - a * c;
  if (discriminant < 0) return false;
  // With c above 0 and b below 0 both roots are positive, so the smaller is the entry. From 5 in
  // front of the centre of a ball of radius 1, at unit speed: a = 1, b = -5, c = 24, the
  // discriminant is 1 and t = 4.
  t = (-b - std::sqrt(discriminant)) / a;
  return true;
}

float OnAxis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vec3 Along(int axis, float length) {
  Vec3 v;
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = length;
  return v;
}

}  // namespace

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Mat4 toLocal;
  // A transform that cannot be inverted, such as one with a zero scale, is never hit.
  if (!transform().localToWorldMatrix().Invert(toLocal)) return false;
  float t = 0;
  Vec3 normal;
  if (!LocalEntry(toLocal.MultiplyPoint3x4(ray.origin), toLocal.MultiplyVector(ray.direction), t, normal)) {
    return false;
  }
  // An affine map keeps the line's parameter: t is the distance along the
  // unit world direction. Normals go through the inverse transpose.
  if (t > maxDistance) return false;
  // The hit is written only after every test has passed, so a miss leaves the caller's value
  // alone.
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = Normalize(toLocal.Transpose().MultiplyVector(normal));
  return true;
}

Vec3 Collider::ClosestPoint(Vec3 world) const {
  const Transform& own = transform();
  return own.TransformPoint(LocalClosest(own.InverseTransformPoint(world)));
}

// Every shape registers under the base type, so one walk of Live<Collider>() meets them all.
void Collider::OnEnable() { gameObject().world().AddLive<Collider>(*this); }
void Collider::OnDisable() { gameObject().world().RemoveLive<Collider>(*this); }

bool SphereCollider::LocalEntry(Vec3 origin, Vec3 dir, float& t, Vec3& normal) const {
  if (!BallEntry(origin, dir, center, radius, t)) return false;
  normal = Normalize(origin + dir * t - center);
  return true;
}

Vec3 SphereCollider::LocalClosest(Vec3 point) const {
  const Vec3 out = point - center;
  return Length(out) <= radius ? point : center + Normalize(out) * radius;
}

Vec3 CapsuleCollider::LocalClosest(Vec3 point) const {
  const int axis = static_cast<int>(direction);
  // Half the length of the core segment between the cap centres: height 2 and radius 0.5 give 0.5.
  // A height under twice the radius gives 0, a plain ball, and keeps the clamp's lower bound from
  // passing its upper one.
  const float half = std::fmax(height / 2 - radius, 0.0f);
  const Vec3 nearest = center + Along(axis, std::clamp(OnAxis(point - center, axis), -half, half));
  const Vec3 out = point - nearest;
  return Length(out) <= radius ? point : nearest + Normalize(out) * radius;
}

Vec3 BoxCollider::LocalClosest(Vec3 point) const {
  // A negative size describes the same box as its positive; without abs the clamps would get their
  // bounds reversed.
  const Vec3 half{std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
  return {std::clamp(point.x, center.x - half.x, center.x + half.x),
          std::clamp(point.y, center.y - half.y, center.y + half.y),
          std::clamp(point.z, center.z - half.z, center.z + half.z)};
}

// The capsule is the union of a cylinder's side and two balls, so its entry is the smallest
// parameter among theirs. A ball's entry that lies within the cylinder does no harm, because the
// line has already crossed the surface at a smaller parameter.
bool CapsuleCollider::LocalEntry(Vec3 origin, Vec3 dir, float& t, Vec3& normal) const {
  const int axis = static_cast<int>(direction);
  const float half = std::fmax(height / 2 - radius, 0.0f);
  const Vec3 ends[2] = {center - Along(axis, half), center + Along(axis, half)};
  // Inside when nearer the core segment than the radius.
  const float along = std::clamp(OnAxis(origin - center, axis), -half, half);
  const Vec3 nearest = center + Along(axis, along);
  if (Length(origin - nearest) <= radius) return false;

  bool found = false;
  auto take = [&](float candidate, Vec3 candidateNormal) {
    if (!found || candidate < t) {
      t = candidate;
      normal = candidateNormal;
      found = true;
    }
  };
  // The side: the line in the plane across the axis meets the circle.
  const Vec3 m = origin - center;
  const Vec3 mAcross = m - Along(axis, OnAxis(m, axis));
  const Vec3 dAcross = dir - Along(axis, OnAxis(dir, axis));
  const float a = Dot(dAcross, dAcross);
  const float b = Dot(mAcross, dAcross);
  const float c = Dot(mAcross, mAcross) - radius * radius;
  // When a is 0 the line runs along the axis and can enter only through a cap; the test also keeps
  // the division below from dividing by zero.
  if (a > 0 && b * b - a * c >= 0) {
    const float side = (-b - std::sqrt(b * b - a * c)) / a;
    const float level = OnAxis(m + dir * side, axis);
    // A crossing beyond the segment's ends is on the endless cylinder but not on the capsule, so
    // it is left to the caps.
    if (side >= 0 && level >= -half && level <= half) take(side, Normalize(mAcross + dAcross * side));
  }
  for (const Vec3& end : ends) {
    float cap = 0;
    if (BallEntry(origin, dir, end, radius, cap)) take(cap, Normalize(origin + dir * cap - end));
  }
  return found;
}

bool BoxCollider::LocalEntry(Vec3 origin, Vec3 dir, float& t, Vec3& normal) const {
  const Vec3 half{std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
  return Bounds{center, half}.IntersectRay(origin, dir, t, normal);
}

bool Physics::Raycast(const World& world, const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  RaycastHit candidate;
  for (const Collider* collider : world.Live<Collider>()) {
    // Each hit overwrites candidate, so it is copied out only when nearer. found is tested first
    // because hit.distance holds the caller's old value until then; on a tie the earlier collider
    // stays.
    if (collider->Raycast(ray, candidate, maxDistance) && (!found || candidate.distance < hit.distance)) {
      hit = candidate;
      found = true;
    }
  }
  return found;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr && Raycast(engine->world(), ray, hit, maxDistance);
}

}  // namespace platform

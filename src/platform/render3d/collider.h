#pragma once
// Colliders: shapes in their object's local space that rays are cast
// against (what a press on the 3D scene lands on). A collider takes part
// while it is enabled on an active object; its shape follows the object's
// place, turn and scale, an uneven scale stretching it (a sphere becomes an
// ellipsoid).
//
// A ray meets a collider where it enters it; a ray that starts inside a
// collider does not meet that one.

#include <limits>

#include "platform/math/ray.h"
#include "platform/scene/component.h"

namespace platform {

class Collider;
class World;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;  // outward, unit length
  float distance = 0;
};

class Collider : public Component {
 public:
  // The nearest entry of the ray into this collider within maxDistance.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const;
  // The point of the shape (surface or inside) nearest the world point: the
  // point itself when it lies inside. Exact under an even scale.
  Vec3 ClosestPoint(Vec3 world) const;

 protected:
  // The first entry, t ≥ 0, of the line origin + t · dir (not of unit
  // length) into the shape in local space, with the outward normal there.
  virtual bool LocalEntry(Vec3 origin, Vec3 dir, float& t, Vec3& normal) const = 0;
  virtual Vec3 LocalClosest(Vec3 point) const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

class SphereCollider final : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;

 protected:
  bool LocalEntry(Vec3 origin, Vec3 dir, float& t, Vec3& normal) const override;
  Vec3 LocalClosest(Vec3 point) const override;
};

// A cylinder with round ends along one local axis: `height` end to end,
// caps included.
class CapsuleCollider final : public Collider {
 public:
  enum class Direction { X, Y, Z };
  Vec3 center;
  float radius = 0.5f;
  float height = 2;
  Direction direction = Direction::Y;

 protected:
  bool LocalEntry(Vec3 origin, Vec3 dir, float& t, Vec3& normal) const override;
  Vec3 LocalClosest(Vec3 point) const override;
};

class BoxCollider final : public Collider {
 public:
  Vec3 center;
  Vec3 size = Vec3::One();

 protected:
  bool LocalEntry(Vec3 origin, Vec3 dir, float& t, Vec3& normal) const override;
  Vec3 LocalClosest(Vec3 point) const override;
};

class Physics {
 public:
  Physics() = delete;
  // The nearest hit of the ray among the world's live colliders within
  // maxDistance; false (hit untouched) when it meets none.
  static bool Raycast(const World& world, const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // In the current engine's world.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace platform

/*
 * Composes and inverts local values by recursion: each call handles one level and asks the
 * parent's transform for the rest, so the cost grows with depth.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {
namespace {

// A zero scale gives 0 instead of infinity, so a flattened axis inverts to 0.
float SafeInverse(float v) { return v == 0 ? 0 : 1 / v; }

}  // namespace

Transform* Transform::parent() const {
  GameObject* parent = owner_->parent();
  return parent != nullptr ? &parent->transform() : nullptr;
}

void Transform::SetPosition(Vec3 world) {
  localPosition = parent() != nullptr ? parent()->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent() != nullptr ? parent()->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
  // World rotation is parent times local, so the parent's inverse must multiply from the left.
  localRotation = parent() != nullptr ? parent()->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
  return parent() != nullptr ? platform::Scale(parent()->lossyScale(), localScale) : localScale;
}

// Scale first, then rotation, then offset: with scale 2, no rotation and position (5,0,0), the
// point (1,0,0) becomes (7,0,0) in the parent.
Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 inParent = localRotation * platform::Scale(localScale, local) + localPosition;
  return parent() != nullptr ? parent()->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: (7,0,0) goes back to (1,0,0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent() != nullptr ? parent()->InverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation.Inverse() * (inParent - localPosition);
  return {unrotated.x * SafeInverse(localScale.x), unrotated.y * SafeInverse(localScale.y),
          unrotated.z * SafeInverse(localScale.z)};
}

Mat4 Transform::localToWorldMatrix() const {
  const Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
  return parent() != nullptr ? parent()->localToWorldMatrix() * local : local;
}

void Transform::CopyLocal(const Transform& other) {
  localPosition = other.localPosition;
  localRotation = other.localRotation;
  localScale = other.localScale;
}

}  // namespace platform

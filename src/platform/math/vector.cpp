/*
 * Rotation arithmetic for quaternions: building them from an axis, Euler angles or a view
 * direction, reading the angles back, and applying them. Euler composes three AngleAxis turns in
 * the order Y * X * Z, and EulerAngles undoes exactly that order, so the two have to change
 * together.
 */
#include "platform/math/vector.h"

#include <algorithm>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Values a rounding step below 360 read as 0, so a round trip is stable.
  return wrapped > 359.9999f ? 0.0f : wrapped;
}

}  // namespace

// Dividing by the length lets the axis have any length but 0: 90 degrees about (0, 2, 0) gives s =
// 0.354 and y = w = 0.707.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const float length = Length(axis);
  if (length == 0) return Identity();
  const float half = degrees * kDegToRad / 2;
  const float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = Normalize(forward);
  if (f == Vec3{}) return Identity();
  Vec3 r = Normalize(Cross(up, f));
  // Here up is zero or parallel to f; the size of f.y picks a helper axis that cannot be parallel
  // too.
  if (r == Vec3{}) r = Normalize(Cross(std::abs(f.y) < 0.9f ? Vec3::Up() : Vec3::Right(), f));
  const Vec3 u = Cross(f, r);
  // The rotation matrix has r, u, f as its columns.
  const float trace = r.x + u.y + f.z;
  // Each branch divides by four times a component that is not near zero, which keeps the quotients
  // accurate. A half turn about y has trace -1 and takes the u.y branch, where s = 4 gives y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
  }
  if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
    return {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  }
  if (u.y > f.z) {
    const float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
    return {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
  }
  const float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
  return {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Y * X * Z: pitch from the rotated forward axis' height.
  const float sinPitch = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
  Vec3 angles;
  // Without the clamp above, rounding just past 1 would make asin return NaN.
  angles.x = std::asin(sinPitch) * kRadToDeg;
  if (std::abs(sinPitch) < 0.9999f) {
    angles.y = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRadToDeg;
    angles.z = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRadToDeg;
  } else {
    // Looking straight up or down: roll folds into yaw.
    angles.y = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRadToDeg;
    angles.z = 0;
  }
  return {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals q * v * inverse of q for a unit quaternion, with two cross products instead of two
// quaternion products.
Vec3 operator*(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

}  // namespace platform

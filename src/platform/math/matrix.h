#pragma once
// 4 × 4 matrices of the 3D layer, stored column by column as OpenGL takes
// them (m[column * 4 + row]); a point is a column vector, so A * B applies B
// first. The scene is left-handed (x right, y up, z forward): a view space
// looks along +z, and a projection maps it to OpenGL's clip space, depth -1
// at the near plane and +1 at the far one.

#include "platform/math/vector.h"

namespace platform {

struct Vec4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;
  friend bool operator==(Vec4 a, Vec4 b) = default;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

  static constexpr Mat4 Identity() { return {}; }
  static Mat4 Translate(Vec3 offset);
  static Mat4 Scale(Vec3 scale);
  static Mat4 Rotate(Quat rotation);
  // Scale first, then rotation, then translation: how a transform places its
  // local space in its parent's.
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  // Vertical field of view in degrees; aspect is width / height.
  static Mat4 Perspective(float fieldOfView, float aspect, float near, float far);
  // World to the view space of an eye at `eye` looking at `target`.
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }
  const float* data() const { return m; }

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend Vec4 operator*(const Mat4& a, Vec4 v);
  friend bool operator==(const Mat4& a, const Mat4& b) = default;

  // A point through the whole matrix, divided by w (a projection's point).
  Vec3 MultiplyPoint(Vec3 p) const;
  // A point through an affine matrix (no divide).
  Vec3 MultiplyPoint3x4(Vec3 p) const;
  // A direction: the upper 3 × 3 only.
  Vec3 MultiplyVector(Vec3 v) const;

  Mat4 Transpose() const;
  // False for a matrix that squashes space (its determinant is zero, or too
  // small to divide by); `out` is then left alone.
  bool Invert(Mat4& out) const;
  // The inverse, or a zero matrix when there is none.
  Mat4 Inverse() const;
};

}  // namespace platform

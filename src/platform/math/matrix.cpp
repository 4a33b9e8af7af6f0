/*
 * Builds, multiplies and inverts the scene's matrices. The builders start from the identity that a
 * new Mat4 holds and overwrite only the cells they need, while the inverse works on the flat
 * column-major array. TRS and LookAt both build on Rotate. The three Multiply methods share the
 * product with a Vec4 and differ in the w they feed in and in what they do with the w that comes
 * out.
 */
#include "platform/math/matrix.h"

#include <cmath>
#include <numbers>

namespace platform {

Mat4 Mat4::Translate(Vec3 offset) {
  Mat4 r;
  r(0, 3) = offset.x;
  r(1, 3) = offset.y;
  r(2, 3) = offset.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 scale) {
  Mat4 r;
  r(0, 0) = scale.x;
  r(1, 1) = scale.y;
  r(2, 2) = scale.z;
  return r;
}

Mat4 Mat4::Rotate(Quat q) {
  // The columns are the rotated axes.
  const Vec3 axes[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
  Mat4 r;
  for (int column = 0; column < 3; ++column) {
    r(0, column) = axes[column].x;
    r(1, column) = axes[column].y;
    r(2, column) = axes[column].z;
  }
  return r;
}

// Same result as Translate * Rotate * Scale without the two products: scaling from the right
// multiplies whole columns, so a scale of (2, 1, 1) doubles only column 0, the rotated x axis.
Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 r = Rotate(rotation);
  const float s[3] = {scale.x, scale.y, scale.z};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) r(row, column) *= s[column];
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

// A field of view of 90 gives f = 1 / tan(45°) = 1. For near 1 and far 3 the depth cells are 2 and
// -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. near and far must differ, and aspect
// must not be 0.
Mat4 Mat4::Perspective(float fieldOfView, float aspect, float near, float far) {
  const float f = 1 / std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
  Mat4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (far + near) / (far - near);
  r(2, 3) = -2 * far * near / (far - near);
  // Copies the view depth into w, so the later divide shrinks distant points; the identity's 1 at
  // (3, 3) has to go, or w would be z + 1.
  r(3, 2) = 1;
  r(3, 3) = 0;
  return r;
}

// The world is first moved so the eye sits at the origin, then turned back by the eye's own
// rotation; the other order would turn it first and then shift it along the wrong axes.
Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  const Quat rotation = Quat::LookRotation(target - eye, up);
  return Rotate(rotation.Inverse()) * Translate(-eye);
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      r(row, column) = sum;
    }
  }
  return r;
}

Vec4 operator*(const Mat4& a, Vec4 v) {
  auto row = [&](int i) { return a(i, 0) * v.x + a(i, 1) * v.y + a(i, 2) * v.z + a(i, 3) * v.w; };
  return {row(0), row(1), row(2), row(3)};
}

// w must not be 0; after Perspective it is the view depth, which is 0 in the eye's plane.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
  return Vec3{r.x, r.y, r.z} / r.w;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  const Vec4 r = *this * Vec4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::Transpose() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
  }
  return r;
}

bool Mat4::Invert(Mat4& out) const {
  // The adjugate, one cofactor at a time, over the determinant.
  const float* a = m;
  // The cofactors collect in a local array, so out may be this very matrix and stays untouched on
  // failure.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Column 0 times the first row of the adjugate: for Scale(2, 4, 5) that is 2 * 20 = 40, and
  // inv[0] / det gives 0.5.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Written as a negated comparison so that a NaN determinant fails as well.
  if (!(std::abs(det) > 1e-30f)) return false;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return true;
}

Mat4 Mat4::Inverse() const {
  Mat4 r;
  if (!Invert(r)) {
    for (float& v : r.m) v = 0;
  }
  return r;
}

}  // namespace platform

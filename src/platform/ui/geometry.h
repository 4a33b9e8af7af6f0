#pragma once
// Plane geometry of the UI over the scene's Vec2 and Rect. Canvas space is in
// reference units with y up, as anchored positions are ("up by 120" adds to
// y); screen space is in pixels with y down, as pointer positions are.

#include <iosfwd>

#include "platform/math/vector.h"

namespace platform {

// Per axis.
inline Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

inline Rect RectFromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

// The overlap of two rectangles; empty (zero size) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

// An affine map of the plane: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise in a y-up space.
  static Affine2 Rotate(float degrees);

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (this * o).Apply(p) == this->Apply(o.Apply(p)).
  Affine2 operator*(const Affine2& o) const;
  // The inverse map; a map that squashes the plane (zero determinant) has
  // none, and Invert leaves `out` alone and returns false.
  bool Invert(Affine2& out) const;
  // True when the map keeps rectangles axis-aligned (no rotation or shear).
  bool IsAxisAligned() const { return b == 0 && c == 0; }
};

// The smallest axis-aligned rectangle holding the image of `r`.
Rect BoundingRect(const Affine2& m, const Rect& r);

std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace platform

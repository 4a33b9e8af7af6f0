#pragma once
// Plane geometry of the UI. Canvas space is in reference units with y up, as
// anchored positions are ("up by 120" adds to y); screen space is in pixels
// with y down, as pointer positions are. A rectangle's position is its lower
// left corner in canvas space.

#include <iosfwd>

namespace platform {

// STAND-IN until the scene's math lands: same interface as platform/math/vector.h.
struct Vec2 {
  float x = 0;
  float y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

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
Rect Bounds(const Affine2& m, const Rect& r);

std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace platform

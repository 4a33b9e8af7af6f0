/*
 * Implements the rectangle and affine map operations that layout, clipping and hit testing rest
 * on. Maps compose with operator*, go back through Invert, and carry rectangles through
 * BoundingRect.
 */
#include "platform/ui/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace platform {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.max().x, b.max().x);
  const float y1 = std::min(a.max().y, b.max().y);
  // Rectangles that merely touch count as apart: x from 0 to 10 against x from 10 to 15 gives zero
  // size at x = 10.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Affine2 Affine2::Rotate(float degrees) {
  // Quarter turns are exact, so an unrotated-looking widget stays axis-aligned.
  const float turns = degrees / 90.0f;
  if (turns == std::round(turns)) {
    static constexpr float kCos[] = {1, 0, -1, 0};
    // The second + 4 and % 4 bring negative turns into 0 to 3: -90 degrees is -1 turn, so q is 3,
    // cosine 0 and sine -1.
    const int q = ((static_cast<int>(turns) % 4) + 4) % 4;
    const float cs = kCos[q];
    // The sine of a quarter turn is the cosine one quarter earlier, and q + 3 is q - 1 modulo 4.
    const float sn = kCos[(q + 3) % 4];
    return {cs, sn, -sn, cs, 0, 0};
  }
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r);
  const float sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
          b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
}

bool Affine2::Invert(Affine2& out) const {
  const float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return false;
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone after the linear part, so it is the inverse matrix applied to (tx,
  // ty), negated.
  out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  return true;
}

Rect BoundingRect(const Affine2& m, const Rect& r) {
  // All four corners are needed: a rotation or a flipped axis can make any of them the lowest or
  // highest.
  const Vec2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.max().x, r.y}), m.Apply({r.x, r.max().y}),
                          m.Apply({r.max().x, r.max().y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return RectFromMinMax(lo, hi);
}

std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "[x " << r.x << " y " << r.y << " w " << r.width << " h " << r.height << ']';
}

}  // namespace platform

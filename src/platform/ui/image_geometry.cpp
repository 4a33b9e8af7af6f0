/*
 * Builds the vertices and pieces for filled, sliced and aspect-fitted images. Shapes are worked
 * out in the unit square of texture coordinates, and At maps them onto the rectangle, so position
 * and texture stay in step. FillTriangles picks a Quad or the Radial fan; SlicePieces and
 * FitAspect stand alone.
 */
#include "platform/ui/image_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

ImageVertex At(const Rect& rect, Vec2 uv) { return {{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height}, uv}; }

void Quad(std::vector<ImageVertex>& out, const Rect& rect, Vec2 uvLo, Vec2 uvHi) {
  const ImageVertex a = At(rect, uvLo), b = At(rect, {uvHi.x, uvLo.y}), c = At(rect, uvHi), d = At(rect, {uvLo.x, uvHi.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Point of the square [0,1]² seen from its centre at this angle (degrees,
// counter-clockwise from +x), on the square's edge.
Vec2 EdgePoint(float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  // Stretches the direction until its longer component reaches 0.5: 0 degrees gives (1, 0.5), 45
  // degrees the corner (1, 1).
  const float t = 0.5f / std::max(std::abs(cs), std::abs(sn));
  return {0.5f + cs * t, 0.5f + sn * t};
}

void Radial(std::vector<ImageVertex>& out, const Rect& rect, const FillSpec& fill, float amount) {
  static constexpr float kStart[] = {270, 0, 90, 180};  // Bottom, Right, Top, Left
  const float start = kStart[std::clamp(fill.origin, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise fill sweeps negatively. A quarter from the
  // bottom runs from 270 to 180 and passes the corner at 225, which makes two triangles.
  const float sweep = 360 * amount * (fill.clockwise ? -1.0f : 1.0f);
  const float end = start + sweep;

  // The outline runs from the start ray to the end ray through every corner
  // between, in the sweep's direction: under a full turn it passes at most four.
  std::array<float, 6> angles{start};
  std::size_t count = 1;
  // The limit on count keeps the last slot free for the end angle.
  for (int i = 0; i <= 16 && count < angles.size() - 1; ++i) {
    const int k = sweep < 0 ? 8 - i : i - 8;
    // Corners lie at 45 degrees plus quarter turns, and k from -8 to 8 covers -675 to 765, more
    // than a sweep can reach from any start. The sign of the sweep sets the order, so the outline
    // never doubles back.
    const float corner = 45 + 90.0f * static_cast<float>(k);
    if ((sweep < 0 && corner < start && corner > end) || (sweep > 0 && corner > start && corner < end)) {
      angles[count++] = corner;
    }
  }
  angles[count++] = end;

  const ImageVertex centre = At(rect, {0.5f, 0.5f});
  for (std::size_t i = 0; i + 1 < count; ++i) {
    out.insert(out.end(), {centre, At(rect, EdgePoint(angles[i])), At(rect, EdgePoint(angles[i + 1]))});
  }
}

}  // namespace

void FillTriangles(const Rect& rect, const FillSpec& fill, std::vector<ImageVertex>& out) {
  out.clear();
  const float amount = std::min(fill.amount, 1.0f);
  // Written as a negation so that NaN draws nothing, like zero and negative amounts.
  if (!(amount > 0)) return;
  switch (fill.method) {
    case FillMethod::Horizontal:
      // The texture is cut along with the rectangle, so the sprite is revealed, not squeezed: 0.25
      // from origin 1 shows u from 0.75 to 1.
      if (fill.origin == 1) Quad(out, rect, {1 - amount, 0}, {1, 1});
      else Quad(out, rect, {0, 0}, {amount, 1});
      break;
    case FillMethod::Vertical:
      if (fill.origin == 1) Quad(out, rect, {0, 1 - amount}, {1, 1});
      else Quad(out, rect, {0, 0}, {1, amount});
      break;
    case FillMethod::Radial360:
      // At a full turn two triangles cover what the fan would need five for.
      if (amount >= 1) Quad(out, rect, {0, 0}, {1, 1});
      else Radial(out, rect, fill, amount);
      break;
  }
}

void SlicePieces(const Rect& rect, const SliceBorder& border, Vec2 spriteSize, std::vector<SlicePiece>& out) {
  out.clear();
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return;
  const auto shrink = [](float lo, float hi, float span) {
    const float sum = lo + hi;
    // Borders wider than the rectangle shrink in proportion: 30 and 30 in a width of 40 scale by
    // 2/3 to 20 each, leaving no middle.
    return sum > span && sum > 0 ? span / sum : 1.0f;
  };
  const float sx = shrink(border.left, border.right, rect.width);
  const float sy = shrink(border.bottom, border.top, rect.height);
  const float xs[] = {rect.x, rect.x + border.left * sx, rect.max().x - border.right * sx, rect.max().x};
  const float ys[] = {rect.y, rect.y + border.bottom * sy, rect.max().y - border.top * sy, rect.max().y};
  // Texture cuts use the unshrunk borders, so a shrunk corner still shows its whole part of the
  // sprite.
  const float us[] = {0, border.left / spriteSize.x, 1 - border.right / spriteSize.x, 1};
  const float vs[] = {0, border.bottom / spriteSize.y, 1 - border.top / spriteSize.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect piece = RectFromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
      if (piece.width <= 0 || piece.height <= 0) continue;
      out.push_back({piece, RectFromMinMax({us[col], vs[row]}, {us[col + 1], vs[row + 1]})});
    }
  }
}

Rect FitAspect(const Rect& rect, Vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  // The tighter axis decides: a 50 by 50 sprite in 200 by 100 scales by min(4, 2) = 2 and sits
  // centred at 100 by 100.
  const float scale = std::min(rect.width / spriteSize.x, rect.height / spriteSize.y);
  const Vec2 size = spriteSize * scale;
  const Vec2 centre = rect.center();
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

}  // namespace platform

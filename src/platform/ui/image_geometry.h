#pragma once
// The shapes an image is drawn as, worked out here so that the renderer only
// copies triangles: the filled part of a filled image, the nine pieces of a
// sliced one, the fitted rectangle of one that keeps its aspect.
// Texture coordinates run from (0, 0) at the sprite's lower left to (1, 1).

#include <vector>

#include "platform/ui/geometry.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts, by method; FillSpec keeps the value as an int.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin360 { Bottom, Right, Top, Left };  // the ray the sweep starts from

struct FillSpec {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1;
  bool clockwise = true;  // radial only
};

struct ImageVertex {
  Vec2 position;
  Vec2 uv;
  friend constexpr bool operator==(const ImageVertex&, const ImageVertex&) = default;
};

// Triangles (three vertices each) covering the filled part of `rect`; none
// when the amount is 0 or less, the whole rectangle from 1 on. Radial fills
// sweep equal angles of the sprite's square, so 0.125 from Bottom clockwise
// reaches the lower left corner whatever the rectangle's aspect. They
// replace what `out` held (a renderer reuses one buffer every frame).
void FillTriangles(const Rect& rect, const FillSpec& fill, std::vector<ImageVertex>& out);

// Border of a sliced sprite, in sprite pixels.
struct SliceBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  friend constexpr bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

struct SlicePiece {
  Rect rect;  // where, in the image's own space
  Rect uv;    // which part of the sprite
  friend constexpr bool operator==(const SlicePiece&, const SlicePiece&) = default;
};

// The nine pieces of a sliced image: corners keep their size (one canvas unit
// per sprite pixel), edges stretch along, the centre both ways. When the
// rectangle is narrower or lower than its two borders, both shrink in
// proportion. Pieces of zero size are left out. They replace what `out` held.
void SlicePieces(const Rect& rect, const SliceBorder& border, Vec2 spriteSize, std::vector<SlicePiece>& out);

// The largest rectangle of the sprite's aspect inside `rect`, centred.
Rect FitAspect(const Rect& rect, Vec2 spriteSize);

}  // namespace platform

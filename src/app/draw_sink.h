#pragma once
// Where the renderer's shapes go: SDL's renderer (TriangleBatch) or the
// game's own rasteriser drawing into a surface (SurfaceRasteriser). The
// renderer works out every shape once, as triangles and opaque rectangles
// in screen pixels, and either back end draws them in the order given.

#include <SDL.h>

#include <optional>

#include "app/texture_upload.h"

namespace app {

// Two clips (none: no clip) that cut the same pixels.
inline bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

class DrawSink {
 public:
  virtual ~DrawSink() = default;

  // The whole target in one colour, clip or not.
  virtual void Clear(SDL_Color colour) = 0;
  // Three vertices a triangle, all with one colour; an empty picture draws
  // that colour alone, else the picture multiplied by it.
  virtual void Add(const Picture& picture, const SDL_Vertex* vertices, int count) = 0;
  // An opaque rectangle of one colour: no blending.
  virtual void FillOpaque(const SDL_FRect& rect, SDL_Color colour) = 0;
  // Shapes after this are clipped to the rectangle (screen pixels); none: no clip.
  virtual void SetClip(const std::optional<SDL_Rect>& clip) = 0;
  // Everything added so far is drawn.
  virtual void Flush() = 0;

  // Calls into the back end so far (SDL geometry calls, or shapes
  // rasterised); lets a benchmark see how well frames batch.
  long long calls() const { return calls_; }

 protected:
  long long calls_ = 0;
};

}  // namespace app

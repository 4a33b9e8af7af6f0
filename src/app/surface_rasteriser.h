#pragma once
// Draws the renderer's shapes straight into a 32-bit ARGB surface: what the
// game uses instead of SDL's software renderer, which blends, tints and
// scales several times slower. Triangles cover the pixels whose centres
// they contain (left and top edges inclusive, so the two halves of a quad
// meet without a gap or a doubly blended seam). Pictures drawn one texel to
// a pixel are copied texel by texel; scaled or turned ones are sampled
// bilinearly inside the triangle's own part of the picture, so a slice
// never bleeds into its neighbour — as SDL's renderer copies a part of a
// texture. Colours blend over the target with straight alpha.

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/draw_sink.h"

namespace app {

class SurfaceRasteriser final : public DrawSink {
 public:
  // target: ARGB8888 that needs no locking (an offscreen surface); kept, not owned.
  explicit SurfaceRasteriser(SDL_Surface* target);

  void Clear(SDL_Color colour) override;
  void Add(const Picture& picture, const SDL_Vertex* vertices, int count) override;
  void FillOpaque(const SDL_FRect& rect, SDL_Color colour) override;
  void SetClip(const std::optional<SDL_Rect>& clip) override;
  void Flush() override;

 private:
  void Triangle(const SDL_Surface* picture, SDL_Vertex a, SDL_Vertex b, SDL_Vertex c);
  Uint32* Row(int y) const;

  SDL_Surface* target_;
  SDL_Rect clip_;  // always inside the target
  std::optional<Uint32> clearTo_;  // a clear not done yet
  std::vector<Uint32> span_;  // one row's filtered texels, kept between frames
};

}  // namespace app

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
//
// Shapes are kept until Flush, which draws them in bands of rows at once,
// one thread a band, and leaves out whatever an opaque fill of the whole
// target covers (the clear, under a page's background).

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/band_workers.h"
#include "app/draw_sink.h"

namespace app {

class SurfaceRasteriser final : public DrawSink {
 public:
  // target: ARGB8888 that needs no locking (an offscreen surface); kept, not
  // owned. bands: rows drawn at once.
  explicit SurfaceRasteriser(SDL_Surface* target, int bands = DefaultBands());
  // The machine's cores, up to four.
  static int DefaultBands();

  void Clear(SDL_Color colour) override;
  void Add(const Picture& picture, const SDL_Vertex* vertices, int count) override;
  void FillOpaque(const SDL_FRect& rect, SDL_Color colour) override;
  void SetClip(const std::optional<SDL_Rect>& clip) override;
  void Flush() override;

 private:
  struct Shape {
    SDL_Rect area;  // a fill's pixels, or the clip of a triangle
    const SDL_Surface* picture;
    SDL_Vertex corners[3];
    bool fill;
    Uint32 colour;  // of a fill
  };
  // The triangle's pixels in rows rowTop .. rowBottom - 1; span: room for a row of texels.
  void Triangle(const Shape& shape, int rowTop, int rowBottom, Uint32* span) const;
  Uint32* Row(int y) const;

  SDL_Surface* target_;
  SDL_Rect clip_;  // always inside the target
  std::optional<Uint32> clearTo_;  // a clear not done yet
  std::vector<Shape> shapes_;      // since the last Flush; kept between frames
  BandWorkers workers_;
  std::vector<std::vector<Uint32>> spans_;  // a row of filtered texels for each band
};

}  // namespace app

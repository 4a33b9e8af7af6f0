#pragma once
// Rasterised text, kept across frames: a stretch of text in one face, pixel
// size and colour is rasterised once and drawn from its texture until no
// frame has asked for it in a while. Glyphs are rasterised in their colour
// (SDL's software renderer tints slowly while copying); alpha is applied
// when drawn, so a fade costs no rasterising. Without a renderer the
// rasterised pixels are kept as they are, for the game's own rasteriser.

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "app/font_cache.h"
#include "app/frame_cache.h"
#include "app/texture_upload.h"

namespace app {

struct GlyphTexture {
  Picture picture;
  int width = 0;
  int height = 0;
};

class GlyphCache {
 public:
  // target: SDL's renderer, the GPU, or pixels (the game's own rasteriser).
  GlyphCache(PictureTarget target, FontCache& fonts);

  // nullptr for text that renders to nothing (or with no font). The colour's
  // alpha is not part of the texture.
  const GlyphTexture* Texture(int face, int pixelSize, SDL_Color colour, std::string_view utf8);

  void EndFrame();

  FontCache& fonts() { return fonts_; }
  // Stretches rasterised since start: lets a test see that a still frame renders nothing new.
  std::uint64_t rasterised() const { return rasterised_; }

 private:
  PictureTarget target_;
  FontCache& fonts_;
  FrameCache<GlyphTexture> glyphs_;
  std::string text_;  // reused: SDL_ttf wants a terminated string
  std::uint64_t rasterised_ = 0;
};

}  // namespace app

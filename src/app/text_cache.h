#pragma once
// Laid-out texts and their glyph textures, kept across frames: a text that did
// not change is neither laid out nor rasterised again. Glyphs are rasterised
// white and tinted when drawn, so a colour change costs nothing.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/font_cache.h"
#include "app/frame_cache.h"
#include "app/text_layout.h"

namespace app {

struct GlyphTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontCache& fonts);

  const TextLayout& Layout(const std::vector<TextRun>& runs, const TextBox& box, float pixelScale);
  // nullptr for a piece that renders to nothing.
  const GlyphTexture* Texture(const TextPiece& piece);

  void EndFrame();

  FontCache& fonts() { return fonts_; }
  // Pieces rasterised since start: lets a test see that a still frame renders nothing new.
  std::uint64_t rasterised() const { return rasterised_; }

 private:
  SDL_Renderer* renderer_;
  FontCache& fonts_;
  FrameCache<TextLayout> layouts_;
  FrameCache<GlyphTexture> glyphs_;
  std::uint64_t rasterised_ = 0;
};

}  // namespace app

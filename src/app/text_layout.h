#pragma once
// Lays a text out in its box: styled runs are cut into pieces by fallback
// face, wrapped at spaces (and between Chinese characters), and aligned.
// Results are in pixels at the given canvas-to-screen scale, so glyphs are
// rasterised at the size they appear on screen.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/font_cache.h"

namespace app {

struct TextRun {
  std::string text;  // UTF-8
  SDL_Color colour{255, 255, 255, 255};
  float size = 36.0f;  // canvas units
};

struct TextBox {
  float width = 0.0f;  // canvas units
  float height = 0.0f;
  // Where the text sits in spare room: 0 left or top, 0.5 centred, 1 right or bottom.
  float alignX = 0.0f;
  float alignY = 0.0f;
  bool wrap = true;
  float lineSpacing = 1.0f;
};

// One stretch of text drawn with one font, size and colour.
struct TextPiece {
  int face = 0;
  int pixelSize = 0;
  std::string text;
  SDL_Color colour{};
  int x = 0;  // pixels from the box's top-left corner
  int y = 0;
  int width = 0;
  int height = 0;
};

struct TextLayout {
  std::vector<TextPiece> pieces;
  int width = 0;  // the text's extent in pixels
  int height = 0;
};

TextLayout LayOutText(FontCache& fonts, const std::vector<TextRun>& runs, const TextBox& box, float pixelScale);

}  // namespace app

#pragma once
// Art in the form the frame is drawn from: a texture of SDL's renderer, an
// OpenGL texture, or the pixels themselves when the game rasterises the
// frame on its own.

#include <SDL.h>

namespace app {

struct Picture {
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;  // ARGB8888, only without a renderer
  unsigned glTexture = 0;         // RGBA, straight alpha, smoothly scaled
  bool empty() const { return texture == nullptr && pixels == nullptr && glTexture == 0; }
};

// What pictures are made for: SDL's renderer, the GPU, or neither (pixels).
struct PictureTarget {
  SDL_Renderer* renderer = nullptr;
  bool gpu = false;
};

// Takes the surface. With a renderer: a blended, smoothly scaled texture of
// it; for the GPU: an OpenGL texture; either way the surface is freed.
// Without: the surface as ARGB8888. Empty when the surface is null or
// cannot be made into one.
Picture MakePicture(const PictureTarget& target, SDL_Surface* surface);
void FreePicture(Picture& picture);

}  // namespace app

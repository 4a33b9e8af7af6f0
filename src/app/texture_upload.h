#pragma once
// Art in the form the frame is drawn from: a texture of SDL's renderer, or
// the pixels themselves when the game rasterises the frame on its own.

#include <SDL.h>

namespace app {

struct Picture {
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;  // ARGB8888, only without a renderer
  bool empty() const { return texture == nullptr && pixels == nullptr; }
};

// Takes the surface. With a renderer: a blended, smoothly scaled texture of
// it (the surface is freed). Without: the surface as ARGB8888. Empty when
// the surface is null or cannot be made into one.
Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface);
void FreePicture(Picture& picture);

}  // namespace app

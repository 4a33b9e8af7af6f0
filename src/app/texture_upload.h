#pragma once

#include <SDL.h>

namespace app {

// A blended, smoothly scaled texture of the surface, which it frees; nullptr
// when the surface is null or the renderer refuses it.
SDL_Texture* UploadTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace app

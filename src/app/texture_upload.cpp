#include "app/texture_upload.h"

namespace app {

Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface) {
  Picture picture;
  if (surface == nullptr) {
    return picture;
  }
  if (renderer == nullptr) {
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
      picture.pixels = surface;
      return picture;
    }
    picture.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return picture;
  }
  picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (picture.texture != nullptr) {
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
  }
  return picture;
}

void FreePicture(Picture& picture) {
  if (picture.texture != nullptr) {
    SDL_DestroyTexture(picture.texture);
  }
  if (picture.pixels != nullptr) {
    SDL_FreeSurface(picture.pixels);
  }
  picture = {};
}

}  // namespace app

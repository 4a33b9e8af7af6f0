/*
 * Converts a decoded surface into the one form the target draws from, and releases that form
 * again. MakePicture uses up the surface on each path and sets at most one of the picture's three
 * handles; FreePicture gives back whichever is set.
 */
#include "app/texture_upload.h"

#include "app/gl_api.h"

namespace app {

namespace {

unsigned UploadToGpu(SDL_Surface* surface) {
  // Bytes R, G, B, A in memory, as GL_RGBA reads them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion is freed here too when OpenGL is not loaded; SDL_FreeSurface accepts null.
  if (rgba == nullptr || !GlLoaded()) {
    SDL_FreeSurface(rgba);
    return 0;
  }
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  // OpenGL's default minifying filter needs mipmaps, and only level 0 is uploaded.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Under the default repeat mode, smoothing at an edge would mix in texels of the opposite edge.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  // The row length is context state and would skew later uploads of another width.
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace

Picture MakePicture(const PictureTarget& target, SDL_Surface* surface) {
  Picture picture;
  if (surface == nullptr) {
    return picture;
  }
  if (target.gpu) {
    picture.glTexture = UploadToGpu(surface);
    SDL_FreeSurface(surface);
    return picture;
  }
  if (target.renderer == nullptr) {
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
      // Handed over, not copied: the picture now owns the surface.
      picture.pixels = surface;
      return picture;
    }
    picture.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return picture;
  }
  picture.texture = SDL_CreateTextureFromSurface(target.renderer, surface);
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
  // A texture of a context already gone went with it.
  if (picture.glTexture != 0 && GlLoaded()) {
    gl.DeleteTextures(1, &picture.glTexture);
  }
  // Clears the handles, so a second call finds nothing to free.
  picture = {};
}

}  // namespace app

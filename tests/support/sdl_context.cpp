/*
 * Sets up offscreen drawing with the font paths from the app's default options, and reads single
 * pixels back from the renderer.
 */
#include "support/sdl_context.h"

#include "app/app_options.h"

namespace testsupport {

namespace {
std::vector<std::filesystem::path> DefaultFonts() {
  app::AppOptions defaults;
  return {defaults.latinFont, defaults.cjkFont};
}
}  // namespace

SdlContext::SdlContext(int width, int height)
    : display_(app::Display::OpenOffscreen(width, height)), fonts_(DefaultFonts()) {}

SDL_Color SdlContext::PixelAt(int x, int y) const {
  SDL_Rect one{x, y, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  // Alpha sits in the top byte and blue in the lowest: 0xFF336699 gives red 0x33, green 0x66, blue
  // 0x99 and alpha 0xFF.
  return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel),
          static_cast<Uint8>(pixel >> 24)};
}

}  // namespace testsupport

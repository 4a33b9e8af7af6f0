#include "app/display.h"

#include <SDL_image.h>

#include <stdexcept>

#include "platform/log/log.h"

namespace app {

std::unique_ptr<Display> Display::OpenWindow(const WindowSettings& settings) {
  std::unique_ptr<Display> display(new Display());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  display->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
  if (display->window_ == nullptr) {
    throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  }
  SDL_SetWindowMinimumSize(display->window_, 180, 320);
  display->renderer_ =
      SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (display->renderer_ == nullptr) {
    platform::Log::Warning("APP", std::string("no accelerated renderer, using software: ") + SDL_GetError());
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (display->renderer_ == nullptr) {
    throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  }
  SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
  return display;
}

std::unique_ptr<Display> Display::OpenOffscreen(int width, int height) {
  std::unique_ptr<Display> display(new Display());
  display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (display->surface_ == nullptr) {
    throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
  }
  display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_);
  if (display->renderer_ == nullptr) {
    throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
  }
  SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
  return display;
}

Display::~Display() {
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_ != nullptr) {
    SDL_FreeSurface(surface_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
}

int Display::width() const {
  int w = 0;
  SDL_GetRendererOutputSize(renderer_, &w, nullptr);
  return w;
}

int Display::height() const {
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, nullptr, &h);
  return h;
}

float Display::pixelsPerWindowUnit() const {
  if (window_ == nullptr) {
    return 1.0f;
  }
  int windowWidth = 0;
  SDL_GetWindowSize(window_, &windowWidth, nullptr);
  return windowWidth > 0 ? static_cast<float>(width()) / static_cast<float>(windowWidth) : 1.0f;
}

void Display::Present() { SDL_RenderPresent(renderer_); }

SDL_Surface* Display::ReadPixels() const {
  if (surface_ != nullptr) {
    return SDL_DuplicateSurface(surface_);
  }
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (pixels == nullptr) {
    return nullptr;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0) {
    SDL_FreeSurface(pixels);
    return nullptr;
  }
  return pixels;
}

bool Display::SavePng(const std::filesystem::path& file) const {
  SDL_Surface* pixels = ReadPixels();
  if (pixels == nullptr) {
    platform::Log::Error("APP", std::string("cannot read the frame for '") + file.string() + "': " + SDL_GetError());
    return false;
  }
  // The screen has no transparency: store it opaque.
  SDL_Surface* opaque = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(pixels);
  bool saved = opaque != nullptr && IMG_SavePNG(opaque, file.string().c_str()) == 0;
  SDL_FreeSurface(opaque);
  if (!saved) {
    platform::Log::Error("APP", std::string("cannot write the screenshot '") + file.string() + "': " + IMG_GetError());
  }
  return saved;
}

}  // namespace app

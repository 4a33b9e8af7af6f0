/*
 * Opens the place frames are drawn to and falls back step by step when something is not available.
 * Both factories try the GPU first if asked, and otherwise set up an SDL renderer, on a window or
 * on a surface in memory. After that either gpu_ or renderer_ is set, and the size, present and
 * read-back methods choose their path by testing gpu_. A half-built Display is cleaned up by its
 * destructor when a factory throws.
 */
#include "app/display.h"

#include <SDL_image.h>

#include <stdexcept>

#include "platform/log/log.h"

namespace app {

namespace {

SDL_Window* MakeWindow(const WindowSettings& settings, Uint32 extraFlags) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                          settings.height, flags);
}

}  // namespace

bool Display::StartGpu(SDL_Window* window, std::optional<SDL_Point> offscreenSize) {
  // Without a window there is nothing to ask the GPU device, so the reason is taken from SDL:
  // either video never started, or window creation failed.
  std::string why = window != nullptr ? "" : SDL_WasInit(SDL_INIT_VIDEO) == 0 ? "SDL has no video" : SDL_GetError();
  if (window != nullptr) gpu_ = GlDevice::Create(window, offscreenSize, why);
  if (gpu_ != nullptr) {
    platform::Log::Info("APP", "drawing with " + gpu_->version());
    return true;
  }
  platform::Log::Error("APP", "no OpenGL ES 3.0 (" + why + "); drawing without the GPU, and without the 3D scene");
  return false;
}

std::unique_ptr<Display> Display::OpenWindow(const WindowSettings& settings, bool useGpu) {
  std::unique_ptr<Display> display(new Display());
  if (useGpu) {
    // SDL fixes a window's OpenGL attributes when it is created, so the context is requested
    // before the window is made.
    GlDevice::RequestContext();
    SDL_Window* window = MakeWindow(settings, SDL_WINDOW_OPENGL);
    if (display->StartGpu(window, std::nullopt)) {
      // The window is handed to the display only on success. A failed one is destroyed below, and
      // window_ stays null until its replacement exists.
      display->window_ = window;
      SDL_SetWindowMinimumSize(window, 180, 320);
      return display;
    }
    // The OpenGL window is not reused: SDL's renderer gets a plain one, made without the OpenGL
    // flag.
    if (window != nullptr) SDL_DestroyWindow(window);
  }
  display->window_ = MakeWindow(settings, 0);
  if (display->window_ == nullptr) {
    throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  }
  SDL_SetWindowMinimumSize(display->window_, 180, 320);
  // First choice is an accelerated renderer that waits for vertical sync; the software one below
  // is created without that wait.
  display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (display->renderer_ == nullptr) {
    platform::Log::Warning("APP", std::string("no accelerated renderer, using software: ") + SDL_GetError());
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (display->renderer_ == nullptr) {
    throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  }
  // SDL's renderer starts with blending off for fills and lines, so translucent colours would
  // otherwise overwrite what is under them.
  SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
  return display;
}

std::unique_ptr<Display> Display::OpenOffscreen(int width, int height, bool useGpu) {
  std::unique_ptr<Display> display(new Display());
  if (useGpu) {
    GlDevice::RequestContext();
    // SDL's video may not have started at all (it found no driver).
    SDL_Window* hidden = SDL_WasInit(SDL_INIT_VIDEO) != 0
                             ? SDL_CreateWindow("Quillory", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)
                             : nullptr;
    // The size is passed along because the frame goes into a framebuffer of that size and not into
    // the hidden window itself.
    if (display->StartGpu(hidden, SDL_Point{width, height})) {
      display->hidden_ = hidden;
      return display;
    }
    if (hidden != nullptr) SDL_DestroyWindow(hidden);
  }
  // The software renderer draws into this surface without owning it, so the display keeps both and
  // the destructor frees the renderer first.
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
  gpu_.reset();  // its context goes before its window
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_ != nullptr) {
    SDL_FreeSurface(surface_);
  }
  for (SDL_Window* window : {window_, hidden_}) {
    if (window != nullptr) SDL_DestroyWindow(window);
  }
}

int Display::width() const {
  if (gpu_ != nullptr) return gpu_->width();
  int w = 0;
  SDL_GetRendererOutputSize(renderer_, &w, nullptr);
  return w;
}

int Display::height() const {
  if (gpu_ != nullptr) return gpu_->height();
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
  // A window 405 units wide with an 810 pixel drawable gives 2. A width of zero gives 1, which
  // avoids dividing by zero.
  return windowWidth > 0 ? static_cast<float>(width()) / static_cast<float>(windowWidth) : 1.0f;
}

void Display::Present() {
  if (gpu_ != nullptr) {
    gpu_->Present();
  } else {
    SDL_RenderPresent(renderer_);
  }
}

SDL_Surface* Display::ReadPixels(const SDL_Rect* area) const {
  if (gpu_ != nullptr) {
    return gpu_->ReadPixels(area);
  }
  const SDL_Rect whole{0, 0, width(), height()};
  // The surface is only as large as the area asked for: an area of 100 by 50 at (10, 20) gives a
  // 100 by 50 surface whose first pixel is the frame's (10, 20).
  const SDL_Rect r = area != nullptr ? *area : whole;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (pixels == nullptr) {
    return nullptr;
  }
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0) {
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
  // A failed conversion leaves opaque null, which skips the write and counts as not saved;
  // SDL_FreeSurface accepts null.
  bool saved = opaque != nullptr && IMG_SavePNG(opaque, file.string().c_str()) == 0;
  SDL_FreeSurface(opaque);
  if (!saved) {
    platform::Log::Error("APP", std::string("cannot write the screenshot '") + file.string() + "': " + IMG_GetError());
  }
  return saved;
}

}  // namespace app

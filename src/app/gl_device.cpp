#include "app/gl_device.h"

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace app {

#if defined(__SANITIZE_ADDRESS__)
#define QUILLORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORY_ASAN 1
#endif
#endif

#ifdef QUILLORY_ASAN
// Up to GCC 13 the sanitizer runtime's __tls_get_addr interceptor takes a
// dynamic TLS block that happens to start 16 bytes past a page for a block
// of glibc before 2.25 and reads the words before it; the leak check's
// tracer then dies at exit now and then. Mesa's modules are all dynamic
// TLS, so sanitizer builds leave that interceptor off (ASAN_OPTIONS may
// still say otherwise).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
// The system's D-Bus library, which SDL opens for a real window, keeps a
// buffer to the end; the leak check is for the game's own memory.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

void KeepGlDriverResident() {
#ifdef QUILLORY_ASAN
  for (const char* module : {"libEGL.so.1", "libGLESv2.so.2"}) dlopen(module, RTLD_LAZY | RTLD_NODELETE);
  void* mesa = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
  // The software driver sits in the dri folder beside Mesa's EGL library.
  char folder[4096] = {};
  if (mesa != nullptr && dlinfo(mesa, RTLD_DI_ORIGIN, folder) == 0) {
    dlopen((std::string(folder) + "/dri/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
  }
#endif
}

void GlDevice::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlDevice> GlDevice::Create(SDL_Window* window, std::optional<SDL_Point> offscreenSize,
                                           std::string& why) {
  std::unique_ptr<GlDevice> device(new GlDevice());
  device->window_ = window;
  device->context_ = SDL_GL_CreateContext(window);
  if (device->context_ == nullptr) {
    why = SDL_GetError();
    return nullptr;
  }
  std::string missing;
  if (!LoadGl(missing)) {
    why = "the driver has no " + missing;
    return nullptr;
  }
  const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  device->version_ = version != nullptr ? version : "";
  // "OpenGL ES 3.2 Mesa 22.3.6": an ES context of version 3 or later.
  constexpr std::string_view kEs = "OpenGL ES ";
  if (device->version_.rfind(kEs, 0) != 0 || device->version_.size() <= kEs.size() ||
      device->version_[kEs.size()] < '3' || device->version_[kEs.size()] > '9') {
    why = "the driver made '" + device->version_ + "', not OpenGL ES 3";
    return nullptr;
  }
  device->programs_ = GlPrograms::Compile();
  if (device->programs_ == nullptr) {
    why = "its shaders do not compile";
    return nullptr;
  }
  if (offscreenSize) {
    device->width_ = offscreenSize->x;
    device->height_ = offscreenSize->y;
    gl.GenFramebuffers(1, &device->framebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, device->framebuffer_);
    const struct {
      GLuint* name;
      GLenum format;
      GLenum attachment;
    } buffers[] = {{&device->colour_, GL_RGBA8, GL_COLOR_ATTACHMENT0},
                   {&device->depth_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT}};
    for (const auto& buffer : buffers) {
      gl.GenRenderbuffers(1, buffer.name);
      gl.BindRenderbuffer(GL_RENDERBUFFER, *buffer.name);
      gl.RenderbufferStorage(GL_RENDERBUFFER, buffer.format, device->width_, device->height_);
      gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, buffer.attachment, GL_RENDERBUFFER, *buffer.name);
    }
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      why = "no framebuffer of " + std::to_string(device->width_) + " × " + std::to_string(device->height_);
      return nullptr;
    }
  } else if (SDL_GL_SetSwapInterval(1) != 0) {
    SDL_GL_SetSwapInterval(0);  // no vsync: the frame pacer still keeps to 60 a second
  }
  return device;
}

GlDevice::~GlDevice() {
  programs_.reset();
  if (GlLoaded()) {
    if (framebuffer_ != 0) gl.DeleteFramebuffers(1, &framebuffer_);
    for (GLuint* buffer : {&colour_, &depth_}) {
      if (*buffer != 0) gl.DeleteRenderbuffers(1, buffer);
    }
  }
  UnloadGl();
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
}

int GlDevice::width() const {
  if (offscreen()) return width_;
  int w = 0;
  SDL_GL_GetDrawableSize(window_, &w, nullptr);
  return w;
}

int GlDevice::height() const {
  if (offscreen()) return height_;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &h);
  return h;
}

void GlDevice::BeginFrame() {
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.Viewport(0, 0, width(), height());
}

void GlDevice::Present() {
  if (offscreen()) {
    gl.Flush();
  } else {
    SDL_GL_SwapWindow(window_);
  }
}

SDL_Surface* GlDevice::ReadPixels(const SDL_Rect* area) const {
  const int fullHeight = height();
  const SDL_Rect whole{0, 0, width(), fullHeight};
  const SDL_Rect r = area != nullptr ? *area : whole;
  if (r.w <= 0 || r.h <= 0) return nullptr;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (pixels == nullptr) return nullptr;
  std::vector<Uint8> rows(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
  // GL's rows run from the bottom.
  gl.ReadPixels(r.x, fullHeight - r.y - r.h, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const std::size_t stride = static_cast<std::size_t>(r.w) * 4;
  for (int y = 0; y < r.h; ++y) {
    std::memcpy(static_cast<Uint8*>(pixels->pixels) + static_cast<std::size_t>(y) * pixels->pitch,
                rows.data() + static_cast<std::size_t>(r.h - 1 - y) * stride, stride);
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(pixels);
  return argb;
}

}  // namespace app

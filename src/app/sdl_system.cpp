/*
 * Starts SDL, SDL_ttf and SDL_image in that order and stops them in reverse. Hints come first
 * because SDL reads them as it starts. Losing video is only logged, while any other failure
 * throws.
 */
#include "app/sdl_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/gl_device.h"
#include "platform/log/log.h"

namespace app {

SdlSystem::SdlSystem(bool offscreen) {
  // Touch and mouse arrive as separate events; the app joins them itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

  // SDL_VIDEODRIVER in the environment still wins over this.
  if (offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else {
    // Clears an offscreen choice left by an earlier object in the same process.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  KeepGlDriverResident();

  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    throw std::runtime_error(std::string("SDL: cannot start: ") + SDL_GetError());
  }
  // Video starts apart from the core, so its failure leaves events and timers running and
  // hasDisplay_ false.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    hasDisplay_ = driver != "offscreen" && driver != "dummy";
  } else {
    platform::Log::Warning("APP", std::string("no display, drawing offscreen: ") + SDL_GetError());
  }
  if (TTF_Init() != 0) {
    SDL_Quit();
    throw std::runtime_error(std::string("SDL_ttf: cannot start: ") + TTF_GetError());
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    // A constructor that throws never reaches the destructor, so each failure undoes the earlier
    // steps itself.
    TTF_Quit();
    SDL_Quit();
    throw std::runtime_error(std::string("SDL_image: no PNG support: ") + IMG_GetError());
  }
}

SdlSystem::~SdlSystem() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace app

/*
 * Wraps SDL's clipboard, link, window and locale calls in lambdas that run only when called,
 * turning its error codes and owned buffers into plain bools and strings.
 */
#include "app/sdl_device_seams.h"

#include "platform/log/log.h"

namespace app {

platform::DeviceSeams MakeSdlDeviceSeams(SDL_Window* window) {
  platform::DeviceSeams seams;
  seams.setClipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
  seams.getClipboard = []() -> std::string {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    // SDL owns this buffer until SDL_free, so the text is copied out first.
    std::string copy(text);
    SDL_free(text);
    return copy;
  };
  seams.openUrl = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
      platform::Log::Error("DEVICE", std::string("cannot open '") + url + "': " + SDL_GetError());
      return false;
    }
    return true;
  };
  seams.minimize = [window] {
    if (window != nullptr) {
      SDL_MinimizeWindow(window);
    }
  };
  seams.preferredLanguage = []() -> std::string {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
      return {};
    }
    std::string tag;
    // The first locale is the most preferred: "pt" with country "BR" gives "pt-BR", without a
    // country just "pt".
    if (locales[0].language != nullptr) {
      tag = locales[0].language;
      if (locales[0].country != nullptr) {
        tag += std::string("-") + locales[0].country;
      }
    }
    SDL_free(locales);
    return tag;
  };
  return seams;
}

}  // namespace app

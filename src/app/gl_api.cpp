/*
 * Fills the table gl through SDL while a context is current, and empties it when the context goes.
 */
#include "app/gl_api.h"

#include <SDL.h>

namespace app {

GlApi gl;

bool LoadGl(std::string& missing) {
  // Filled apart from gl, so a missing entry point leaves gl as it was.
  GlApi loaded;
#define QUILLORY_GL_LOAD(type, name)                                       \
  loaded.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (loaded.name == nullptr) {                                            \
    missing = "gl" #name;                                                  \
    return false;                                                          \
  }
  QUILLORY_GL_FUNCTIONS(QUILLORY_GL_LOAD)
#undef QUILLORY_GL_LOAD
  gl = loaded;
  return true;
}

void UnloadGl() { gl = {}; }

// LoadGl assigns only complete tables, so one pointer answers for all.
bool GlLoaded() { return gl.Clear != nullptr; }

}  // namespace app

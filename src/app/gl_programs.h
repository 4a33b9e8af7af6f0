#pragma once
// The GPU programs the game draws with, compiled once when the context is
// made: one for the UI's textured triangles and one per material kind of
// the 3D layer. A program that does not compile or link is logged with the
// driver's own message, and the context is not used.

#include <array>
#include <memory>

#include "app/gl_api.h"
#include "platform/render3d/material.h"

namespace app {

// Attribute slots, fixed in the shaders' sources.
enum GlAttribute : GLuint {
  kUiPosition = 0,
  kUiColour = 1,
  kUiUv = 2,
  kMeshPosition = 0,
  kMeshNormal = 1,
  kMeshUv = 2,
  kMeshColour = 3,
  kMeshValue = 4,
};

struct GlUiProgram {
  GLuint id = 0;
  GLint screen = -1;   // vec2: the target's size in pixels
  GLint texture = -1;  // sampler2D
};

struct GlMeshProgram {
  GLuint id = 0;
  GLint mvp = -1;           // mat4: model to clip space
  GLint normalToView = -1;  // mat3: model normals to view space
  GLint colour = -1;        // vec4
  GLint cutoff = -1;        // float: "_Cutoff"
  GLint offset = -1;        // vec2: the "_MainTex" offset
  GLint shaded = -1;        // float: 1 to shade by the normal
};

class GlPrograms {
 public:
  // Compiles and links all of them; null (each failure logged) when any fails.
  static std::unique_ptr<GlPrograms> Compile();
  ~GlPrograms();
  GlPrograms(const GlPrograms&) = delete;
  GlPrograms& operator=(const GlPrograms&) = delete;

  const GlUiProgram& ui() const { return ui_; }
  const GlMeshProgram& mesh(platform::ShaderKind kind) const { return meshes_[static_cast<std::size_t>(kind)]; }

 private:
  GlPrograms() = default;

  GlUiProgram ui_;
  std::array<GlMeshProgram, 3> meshes_{};
};

}  // namespace app

/*
 * Holds the shader sources and builds them into the programs the drawers use. Compile links the UI
 * program, then the mesh sources once per material kind with a different KIND define, and looks up
 * the uniform locations of each program that linked. CompileShader and Link return 0 after logging
 * a failure, and Compile carries on past it, so one launch reports every broken program. The
 * result is all or nothing: after any failure the caller gets null.
 */
#include "app/gl_programs.h"

#include <string>
#include <vector>

#include "platform/log/log.h"

namespace app {
namespace {

// On an 800 by 600 target, pixel (0, 0) becomes (-1, 1), (400, 300) becomes (0, 0) and (800, 600)
// becomes (1, -1).
constexpr const char* kUiVertex = R"(
uniform vec2 u_screen;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  v_colour = a_colour;
  v_uv = a_uv;
  // Screen pixels, y down, to clip space, y up.
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// The texel multiplies the vertex colour, so a white texel leaves that colour as it is.
constexpr const char* kUiFragment = R"(
precision highp float;
uniform sampler2D u_texture;
in vec4 v_colour;
in vec2 v_uv;
out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv) * v_colour; }
)";

// The normal is left unnormalised here, since interpolation changes its length anyway; the
// fragment shader normalises it. There a view-space normal with z of -1 faces the viewer and keeps
// full colour, z of -0.5 gives 0.45 + 0.55 * 0.5 = 0.725, and an edge-on face gets 0.45.
constexpr const char* kMeshVertex = R"(
uniform mat4 u_mvp;
uniform mat3 u_normalToView;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in float a_value;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out float v_value;
void main() {
  gl_Position = u_mvp * vec4(a_position, 1.0);
  v_normal = u_normalToView * a_normal;
  v_uv = a_uv;
  v_colour = a_colour;
  v_value = a_value;
}
)";

// KIND: 0 unlit colour, 1 cutout, 2 skin (ShaderKind's values).
constexpr const char* kMeshFragment = R"(
precision highp float;
uniform vec4 u_colour;
uniform float u_cutoff;
uniform vec2 u_offset;
uniform float u_shaded;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in float v_value;
out vec4 o_colour;
void main() {
#if KIND == 1
  if (v_value < u_cutoff) discard;
#elif KIND == 2
  if (v_uv.y + u_offset.y > 1.0) discard;
#endif
  vec4 colour = u_colour * v_colour;
  if (u_shaded > 0.5) {
    // A light at the eye: a face turned to the viewer keeps its colour.
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    colour.rgb *= mix(0.45, 1.0, max(-n.z, 0.0));
  }
  o_colour = colour;
}
)";

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  (program ? gl.GetProgramiv : gl.GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero and is 0 when there is no log; at least one zeroed char
  // keeps the text terminated either way.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  (program ? gl.GetProgramInfoLog : gl.GetShaderInfoLog)(object, static_cast<GLsizei>(text.size()), nullptr,
                                                         text.data());
  std::string log(text.data());
  while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
  return log;
}

GLuint CompileShader(GLenum type, const std::string& name, const std::string& defines, const char* body) {
  // The version line must come first in a GLSL ES 3.00 source, so the defines go after it.
  const std::string source = "#version 300 es\n" + defines + body;
  const char* text = source.c_str();
  const GLuint shader = gl.CreateShader(type);
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint compiled = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    platform::Log::Error("APP", "the " + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                    " shader does not compile: " + InfoLog(shader, false));
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

// 0 when it fails (logged).
GLuint Link(const std::string& name, const std::string& defines, const char* vertex, const char* fragment) {
  // Both stages are compiled before either is checked, so errors in both are logged together.
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, name, defines, vertex);
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, name, defines, fragment);
  if (vs == 0 || fs == 0) {
    if (vs != 0) gl.DeleteShader(vs);
    if (fs != 0) gl.DeleteShader(fs);
    return 0;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  // A shader still attached is only marked for deletion, and goes when its program is deleted.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint linked = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    platform::Log::Error("APP", "the " + name + " program does not link: " + InfoLog(program, true));
    gl.DeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace

std::unique_ptr<GlPrograms> GlPrograms::Compile() {
  // The constructor is private, out of reach of std::make_unique.
  std::unique_ptr<GlPrograms> programs(new GlPrograms());
  bool ok = true;
  GlUiProgram& ui = programs->ui_;
  ui.id = Link("UI", "", kUiVertex, kUiFragment);
  ok = ok && ui.id != 0;
  if (ui.id != 0) {
    ui.screen = gl.GetUniformLocation(ui.id, "u_screen");
    ui.texture = gl.GetUniformLocation(ui.id, "u_texture");
  }
  // The position in this list is the KIND value and the index that mesh() takes from ShaderKind,
  // so the order must match that enum and the length must match meshes_.
  const char* names[] = {"unlit colour", "cutout", "skin"};
  for (std::size_t kind = 0; kind < programs->meshes_.size(); ++kind) {
    GlMeshProgram& mesh = programs->meshes_[kind];
    mesh.id = Link(names[kind], "#define KIND " + std::to_string(kind) + "\n", kMeshVertex, kMeshFragment);
    ok = ok && mesh.id != 0;
    if (mesh.id == 0) continue;
    // A uniform the variant does not use, such as u_cutoff outside the cutout, may come back as
    // -1, which GL ignores when it is set.
    mesh.mvp = gl.GetUniformLocation(mesh.id, "u_mvp");
    mesh.normalToView = gl.GetUniformLocation(mesh.id, "u_normalToView");
    mesh.colour = gl.GetUniformLocation(mesh.id, "u_colour");
    mesh.cutoff = gl.GetUniformLocation(mesh.id, "u_cutoff");
    mesh.offset = gl.GetUniformLocation(mesh.id, "u_offset");
    mesh.shaded = gl.GetUniformLocation(mesh.id, "u_shaded");
  }
  // When null is returned, the destructor deletes the programs that did link.
  return ok ? std::move(programs) : nullptr;
}

GlPrograms::~GlPrograms() {
  if (!GlLoaded()) return;
  if (ui_.id != 0) gl.DeleteProgram(ui_.id);
  for (const GlMeshProgram& mesh : meshes_) {
    if (mesh.id != 0) gl.DeleteProgram(mesh.id);
  }
}

}  // namespace app

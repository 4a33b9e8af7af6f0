/*
 * Draws a render list with GL, keeping a GPU copy of each mesh in a map keyed by mesh id. For each
 * item, Draw asks Upload for a current copy, sets the program, uniforms and state, and issues one
 * indexed call. The frame counter, advanced once per Draw, stamps the copies in use, and a sweep
 * after the loop frees those left unstamped too long. Draw leaves depth writes on and depth
 * testing and culling off.
 */
#include "app/gl_mesh_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/log/log.h"
#include "platform/render3d/material.h"
#include "platform/render3d/mesh.h"

namespace app {

namespace {

// Frames a mesh's copy stays on the GPU unused.
constexpr std::uint64_t kKeepFrames = 300;

// Clamped first, so values outside 0 to 1 cannot wrap around in the byte; 0.5 gives 127.5, rounded
// to 128.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

GlMeshDrawer::~GlMeshDrawer() {
  for (auto& [id, copy] : meshes_) Free(copy);
}

// Resetting the struct zeroes the names, so a second call deletes nothing and a later Upload would
// start afresh.
void GlMeshDrawer::Free(GpuMesh& copy) {
  if (!GlLoaded()) return;
  if (copy.vertexArray != 0) gl.DeleteVertexArrays(1, &copy.vertexArray);
  if (copy.vertices != 0) gl.DeleteBuffers(1, &copy.vertices);
  if (copy.indices != 0) gl.DeleteBuffers(1, &copy.indices);
  copy = {};
}

const GlMeshDrawer::GpuMesh* GlMeshDrawer::Upload(const platform::Mesh& mesh) {
  GpuMesh& copy = meshes_[mesh.id()];
  // Stamped before any return, so a mesh that cannot be drawn also keeps its entry while it is
  // listed, and is not checked and logged anew each frame.
  copy.lastFrame = frame_;
  if (copy.known && copy.version == mesh.version()) return copy.drawable ? &copy : nullptr;
  copy.known = true;
  copy.version = mesh.version();
  const bool fresh = copy.vertexArray == 0;
  // Buffers from an earlier good version are kept here, and the next good version refills them.
  if (const std::string problem = mesh.Problem(); !problem.empty()) {
    platform::Log::Error("APP", "mesh '" + mesh.name + "' is not drawn: " + problem);
    copy.drawable = false;
    return nullptr;
  }
  if (fresh) {
    gl.GenVertexArrays(1, &copy.vertexArray);
    gl.GenBuffers(1, &copy.vertices);
    gl.GenBuffers(1, &copy.indices);
    gl.BindVertexArray(copy.vertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    const struct {
      GLuint slot;
      GLint size;
      GLenum type;
      std::size_t offset;
    } attributes[] = {{kMeshPosition, 3, GL_FLOAT, offsetof(Vertex, position)},
                      {kMeshNormal, 3, GL_FLOAT, offsetof(Vertex, normal)},
                      {kMeshUv, 2, GL_FLOAT, offsetof(Vertex, uv)},
                      {kMeshColour, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, colour)},
                      {kMeshValue, 1, GL_FLOAT, offsetof(Vertex, value)}};
    for (const auto& a : attributes) {
      gl.EnableVertexAttribArray(a.slot);
      // Only the colour bytes are normalised, so 255 reaches the shader as 1.0; the floats pass
      // unchanged.
      gl.VertexAttribPointer(a.slot, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(a.offset));
    }
  } else {
    gl.BindVertexArray(copy.vertexArray);
    // The vertex array brings back its index buffer but not the GL_ARRAY_BUFFER binding, which the
    // upload below needs.
    gl.BindBuffer(GL_ARRAY_BUFFER, copy.vertices);
  }
  // Absent arrays take their defaults: no normal (unshaded), uv 0, white, value 1.
  const std::size_t count = mesh.vertexCount();
  scratch_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    Vertex& v = scratch_[i];
    const platform::Vec3 p = mesh.positions()[i];
    const platform::Vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : platform::Vec3{};
    const platform::Vec2 uv = i < mesh.uvs().size() ? mesh.uvs()[i] : platform::Vec2{};
    const platform::Color c = i < mesh.colors().size() ? mesh.colors()[i] : platform::Color::White();
    v = {{p.x, p.y, p.z},
         {n.x, n.y, n.z},
         {uv.x, uv.y},
         {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
         i < mesh.values().size() ? mesh.values()[i] : 1.0f};
  }
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), scratch_.data(), GL_STATIC_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                mesh.indices().data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
  gl.BindVertexArray(0);
  copy.indexCount = static_cast<GLsizei>(mesh.indices().size());
  copy.drawable = true;
  ++uploads_;
  return &copy;
}

void GlMeshDrawer::Draw(const platform::RenderList& list) {
  ++frame_;
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.FrontFace(GL_CW);
  gl.CullFace(GL_BACK);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const platform::Mat4 viewProjection = list.projection() * list.view();
  const GlMeshProgram* bound = nullptr;
  for (const platform::RenderItem& item : list.items()) {
    // The pointer stays good through the loop: growing an unordered_map does not move its
    // elements, and erasing waits until the loop is over.
    const GpuMesh* copy = Upload(*item.mesh);
    if (copy == nullptr) continue;
    const platform::Material& material = *item.material;
    // Normals go to view space through the inverse transpose; a squashed
    // object has none and shows nothing worth drawing.
    platform::Mat4 toViewInverse;
    if (!(list.view() * item.localToWorld).Invert(toViewInverse)) continue;
    // The plain matrix would tilt normals under uneven scale. Stretching x by 2 turns the plane x
    // + y = 0 into x / 2 + y = 0, and the inverse transpose rightly takes its normal (1, 1, 0) to
    // (0.5, 1, 0).
    const platform::Mat4 normalMatrix = toViewInverse.Transpose();
    // GL reads the nine floats column by column, so the first three are the first column;
    // translation is left out.
    const float normalToView[9] = {normalMatrix(0, 0), normalMatrix(1, 0), normalMatrix(2, 0),
                                   normalMatrix(0, 1), normalMatrix(1, 1), normalMatrix(2, 1),
                                   normalMatrix(0, 2), normalMatrix(1, 2), normalMatrix(2, 2)};
    const GlMeshProgram& program = device_.programs().mesh(material.shader);
    if (&program != bound) {
      gl.UseProgram(program.id);
      bound = &program;
    }
    const platform::Mat4 mvp = viewProjection * item.localToWorld;
    gl.UniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.data());
    gl.UniformMatrix3fv(program.normalToView, 1, GL_FALSE, normalToView);
    gl.Uniform4f(program.colour, material.color.r, material.color.g, material.color.b, material.color.a);
    // Set for every kind of material: GL ignores a uniform whose location is -1, as in a program
    // that does not use it.
    gl.Uniform1f(program.cutoff, material.GetFloat(platform::Material::kCutoff));
    const platform::Vec2 offset = material.GetTextureOffset(platform::Material::kMainTex);
    gl.Uniform2f(program.offset, offset.x, offset.y);
    // Without normals the vertices carry zero vectors, which the shader cannot normalise, so
    // shading must be off.
    const bool shaded = material.shader != platform::ShaderKind::UnlitColor && !item.mesh->normals().empty();
    gl.Uniform1f(program.shaded, shaded ? 1.0f : 0.0f);
    (material.cull == platform::CullMode::Back ? gl.Enable : gl.Disable)(GL_CULL_FACE);
    (item.transparent ? gl.Enable : gl.Disable)(GL_BLEND);
    // A transparent item is tested against depth but does not write it, so it cannot hide items
    // drawn after it.
    gl.DepthMask(item.transparent ? GL_FALSE : GL_TRUE);
    gl.BindVertexArray(copy->vertexArray);
    gl.DrawElements(GL_TRIANGLES, copy->indexCount, GL_UNSIGNED_INT, nullptr);
    ++calls_;
  }
  gl.BindVertexArray(0);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  // Now and then, drop the copies of meshes no frame has drawn for a while.
  if (frame_ % 60 == 0) {
    // A copy last used in frame 10 survives the sweep at 300, being 290 frames old, and goes at
    // 360, when it is 350 old.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (frame_ - it->second.lastFrame > kKeepFrames) {
        Free(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace app

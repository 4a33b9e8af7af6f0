#pragma once
// Draws the 3D render list with the GPU, under the UI: depth-tested, back
// faces culled (fronts run clockwise on screen), one draw call per item with
// the program of its material's kind. Each mesh is copied to the GPU once
// and again only when its version moves; copies no frame has drawn for a
// while are dropped. A mesh that cannot be drawn (Mesh::Problem) is logged
// once per version and skipped. A steady frame allocates nothing.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/gl_device.h"
#include "platform/render3d/render_list.h"

namespace app {

class GlMeshDrawer {
 public:
  explicit GlMeshDrawer(GlDevice& device) : device_(device) {}
  ~GlMeshDrawer();
  GlMeshDrawer(const GlMeshDrawer&) = delete;
  GlMeshDrawer& operator=(const GlMeshDrawer&) = delete;

  // Into the frame begun by the UI's sink (target bound, cleared).
  void Draw(const platform::RenderList& list);

  // Meshes copied to the GPU since start: lets a test see that a still mesh is not copied again.
  std::uint64_t uploads() const { return uploads_; }
  // Draw calls since start.
  long long calls() const { return calls_; }

 private:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    bool known = false;  // the version was looked at
    bool drawable = false;
    std::uint64_t lastFrame = 0;
  };
  // The mesh's copy, made or renewed as needed; null when it cannot be drawn.
  const GpuMesh* Upload(const platform::Mesh& mesh);
  void Free(GpuMesh& copy);

  GlDevice& device_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;  // by Mesh::id
  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t colour[4];
    float value;
  };
  std::vector<Vertex> scratch_;
  std::uint64_t frame_ = 0;
  std::uint64_t uploads_ = 0;
  long long calls_ = 0;
};

}  // namespace app

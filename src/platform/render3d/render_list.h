#pragma once
// The 3D render list: what the current camera sees this frame, built from
// the world's live mesh renderers (enabled, on active objects, with a mesh
// of at least one triangle). The GPU back end draws it as it comes: opaque
// meshes first, by shader kind, then blended ones (a colour alpha below 1)
// from the farthest to the nearest; renderers made earlier draw first among
// equals, so the order, and with it the picture, is the same every run.
//
// signature() hashes everything that decides the picture — the camera's
// view and projection, and per item its renderer, the mesh's id and
// version, the material's values and the object's matrix — so a frame
// whose hash equals the last one's looks exactly like it. Building reuses
// its buffers: a steady frame allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/matrix.h"

namespace platform {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class World;

struct RenderItem {
  const MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 localToWorld;
  float depth = 0;  // of the mesh's centre in front of the camera
  bool transparent = false;
};

class RenderList {
 public:
  // With the world's current camera; empty without one.
  void Build(const World& world);
  void Build(const World& world, const Camera* camera);

  const Camera* camera() const { return camera_; }
  const Mat4& view() const { return view_; }
  const Mat4& projection() const { return projection_; }
  std::span<const RenderItem> items() const { return items_; }
  std::uint64_t signature() const { return signature_; }

 private:
  const Camera* camera_ = nullptr;
  Mat4 view_;
  Mat4 projection_;
  std::vector<RenderItem> items_;
  std::uint64_t signature_ = 0;
};

}  // namespace platform

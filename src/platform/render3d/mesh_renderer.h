#pragma once
// MeshRenderer: draws a mesh with a material at its object's place, while it
// is enabled on an active object. Meshes and materials are shared by
// default: many renderers may draw one mesh, and one material.
//
// The first call of material() gives the renderer a private copy of its
// shared material and draws with that from then on, so values written
// through it (a fill's "_Cutoff") change this renderer alone;
// sharedMaterial() reads whatever it draws with without copying, and
// SetSharedMaterial() shares again.

#include <cstdint>
#include <memory>

#include "platform/render3d/material.h"
#include "platform/render3d/mesh.h"
#include "platform/scene/component.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  MeshRenderer();

  std::shared_ptr<Mesh> mesh;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material, copied on first use (from a default unlit
  // white one when it has none).
  Material& material();
  bool hasOwnMaterial() const { return own_; }

  // Tells renderers apart in the order they were made: the draw order of
  // otherwise equal meshes.
  std::uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool own_ = false;
  std::uint64_t serial_;
};

}  // namespace platform

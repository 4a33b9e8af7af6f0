/*
 * Keeps an enabled renderer in its world's live list and makes a private material only when a
 * caller asks for a writable one.
 */
#include "platform/render3d/mesh_renderer.h"

#include <atomic>

#include "platform/scene/world.h"

namespace platform {
namespace {

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next = 1;
  return next++;
}

}  // namespace

MeshRenderer::MeshRenderer() : serial_(NextSerial()) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Must drop with the swap: left true, the next material() would hand out the shared object
  // uncopied.
  own_ = false;
}

Material& MeshRenderer::material() {
  if (!own_) {
    material_ = material_ != nullptr ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    own_ = true;
  }
  return *material_;
}

void MeshRenderer::OnEnable() { gameObject().world().AddLive(*this); }
void MeshRenderer::OnDisable() { gameObject().world().RemoveLive(*this); }

}  // namespace platform

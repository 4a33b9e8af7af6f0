/*
 * Turns the live mesh renderers into a sorted array of draw items and one hash over them. The hash
 * is taken after sorting, so a change of draw order changes it too. Items keep plain pointers to
 * renderers, meshes and materials, so a list is usable only while those live. Without a camera the
 * list is empty, and view and projection keep their last values.
 */
#include "platform/render3d/render_list.h"

#include <algorithm>

#include "platform/math/fnv_hash.h"
#include "platform/render3d/camera.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/scene/world.h"

namespace platform {

void RenderList::Build(const World& world) { Build(world, Camera::Current(world)); }

void RenderList::Build(const World& world, const Camera* camera) {
  camera_ = camera;
  items_.clear();
  FnvHash hash;
  if (camera != nullptr) {
    view_ = camera->worldToCameraMatrix();
    projection_ = camera->projectionMatrix();
    for (const MeshRenderer* renderer : world.Live<MeshRenderer>()) {
      const Material* material = renderer->sharedMaterial().get();
      const Mesh* mesh = renderer->mesh.get();
      if (material == nullptr || mesh == nullptr || mesh->triangleCount() == 0) continue;
      RenderItem item{renderer, mesh, material, renderer->transform().localToWorldMatrix(), 0, material->transparent()};
      item.depth = (view_ * item.localToWorld).MultiplyPoint3x4(mesh->bounds().center).z;
      items_.push_back(item);
    }
    // A total order, so that the same scene sorts the same way every time.
    std::sort(items_.begin(), items_.end(), [](const RenderItem& a, const RenderItem& b) {
      if (a.transparent != b.transparent) return !a.transparent;
      // Blended items at depths 8 and 3 draw 8 first, so the nearer one blends over it. Opaque
      // items ignore depth.
      if (a.transparent && a.depth != b.depth) return a.depth > b.depth;
      if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
      // Serials differ between renderers, so no tie is left for std::sort, which is not stable.
      return a.renderer->serial() < b.renderer->serial();
    });
    hash.Value(view_);
    hash.Value(projection_);
    for (const RenderItem& item : items_) {
      hash.Value(item.renderer->serial());
      hash.Value(item.mesh->id());
      hash.Value(item.mesh->version());
      item.material->AddTo(hash);
      hash.Value(item.localToWorld);
    }
  }
  signature_ = hash.value();
}

}  // namespace platform

/*
 * Turns a body plan into a template whose build step makes the scene objects. BodyTemplate creates
 * the materials once and puts them, the plan, the limit callback and an empty mesh cache into one
 * shared TemplateState. Each instantiation walks the plan's elements and gives every one a child
 * object, whose mesh comes from the cache or is built on the spot.
 */
#include "presentation/body_template.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/render3d/mesh_renderer.h"
#include "presentation/body_mesh_builder.h"
#include "presentation/body_part_mesh_view.h"
#include "presentation/material_property.h"

namespace {

struct TemplateState {
  std::shared_ptr<const BodyPlan> plan;
  CellLimitOf limits;
  std::vector<std::shared_ptr<platform::Material>> materials;  // one per element
  std::map<std::pair<std::size_t, std::int64_t>, std::shared_ptr<platform::Mesh>> meshes;

  const std::shared_ptr<platform::Mesh>& MeshFor(std::size_t index) {
    const BodyElementPlan& element = plan->elements[index];
    const std::optional<std::int64_t> limit = limits ? limits(element.elementType) : std::nullopt;
    const std::int64_t cells = MeshCellCount(limit.value_or(1));
    // Keyed by the count MeshCellCount returns, not by the raw limit, so limits that come to the
    // same count share one mesh.
    std::shared_ptr<platform::Mesh>& mesh = meshes[{index, cells}];
    if (!mesh) mesh = BuildElementMesh(element, cells);
    return mesh;
  }

  void Build(platform::GameObject& root) {
    for (std::size_t i = 0; i < plan->elements.size(); ++i) {
      const BodyElementPlan& element = plan->elements[i];
      platform::GameObject& object = root.AddChild(ToString(element.elementType), platform::TransformKind::Plain);
      auto& renderer = object.AddComponent<platform::MeshRenderer>();
      renderer.mesh = MeshFor(i);
      renderer.SetSharedMaterial(materials[i]);
      auto& property = object.AddComponent<MaterialProperty>();
      property.skinMaterial = element.skin;
      auto& view = object.AddComponent<BodyPartMeshView>();
      view.elementType = element.elementType;
      view.materialProperties.push_back(&property);
    }
  }
};

}  // namespace

platform::Template BodyTemplate(std::string name, std::shared_ptr<const BodyPlan> plan, CellLimitOf limits) {
  auto state = std::make_shared<TemplateState>();
  // One material per element in plan order, because Build pairs materials[i] with elements[i].
  for (const BodyElementPlan& element : plan->elements) {
    auto material = std::make_shared<platform::Material>(
        element.skin ? platform::ShaderKind::Skin : platform::ShaderKind::Cutout, element.color);
    material->name = ToString(element.elementType);
    state->materials.push_back(std::move(material));
  }
  // Moved only after the loop above, which still reads the plan.
  state->plan = std::move(plan);
  state->limits = std::move(limits);
  // The lambda holds the state by shared pointer, so copies of the template share its meshes and
  // materials.
  return {.name = std::move(name),
          .build = [state](platform::GameObject& root) { state->Build(root); },
          .kind = platform::TransformKind::Plain};
}

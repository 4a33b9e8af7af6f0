#include "presentation/body_presentation.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/render3d/camera.h"
#include "presentation/body_plan.h"
#include "presentation/body_template.h"
#include "presentation/constant_body_rotation.h"
#include "presentation/geometry_manager.h"

namespace {

std::string LowerName(ModelType type) {
  std::string name(ToString(type));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

PresentationSeams AddBodyPresentation(platform::GameObject& parent, const BodyPresentationServices& services) {
  platform::GameObject& cameraObject = parent.AddChild("BodyCamera", platform::TransformKind::Plain);
  cameraObject.transform().localPosition = kBodyCameraPosition;
  cameraObject.AddComponent<platform::Camera>().backgroundColor = services.background;

  platform::GameObject& bodies = parent.AddChild("Bodies", platform::TransformKind::Plain);
  platform::GameObject& managerObject = parent.AddChild("GeometryManager", platform::TransformKind::Plain);
  GeometryManager& manager = managerObject.AddComponent<GeometryManager>(services.device);
  const platform::Ref<GeometryManager> managerRef = &manager;
  auto limits = [managerRef](ElementType type) -> std::optional<std::int64_t> {
    return managerRef ? managerRef->CellLimitOf(type) : std::nullopt;
  };

  PresentationSeams seams;
  int index = 0;
  for (const std::shared_ptr<ModelDefinition>& definition : services.catalogue.modelInfos) {
    const ModelDefinition& model = *definition;
    platform::GameObject& root = bodies.AddChild(std::string(ToString(model.modelType)), platform::TransformKind::Plain);
    root.AddComponent<ConstantBodyRotation>();
    root.SetActive(false);
    GeometryManager::ModelInfo info{.index = index++, .modelType = model.modelType, .model = &root};
    const std::filesystem::path relative = std::filesystem::path("bodies") / (LowerName(model.modelType) + ".json");
    if (std::filesystem::exists(services.resources.ContentFolder() / relative)) {
      const std::string name = std::string(ToString(model.modelType)) + "Body";
      auto plan = std::make_shared<const BodyPlan>(ReadBodyPlan(services.resources.File(relative), relative.string()));
      info.templates.push_back(BodyTemplate(name, std::move(plan), limits));
    } else {
      info.contentPackType = ContentPackType::ContentPack;
    }
    manager.modelInfos.push_back(std::move(info));
    seams.models.push_back({.modelType = model.modelType, .root = &root});
  }
  // Hidden until the start-up shows it with the gameplay screen, once the
  // manager knows which models are ready.
  bodies.SetActive(false);
  seams.bodyMashParent = &bodies;
  seams.isInitialized = [managerRef] { return !managerRef || managerRef->IsInitialized(); };
  seams.releaseModelArchives = [managerRef] {
    if (managerRef) managerRef->ReleaseContentPacks();
  };
  seams.setRotationSpeed = [](float speed) { ConstantBodyRotation::speed() = speed; };
  return seams;
}

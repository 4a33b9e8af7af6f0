/*
 * Builds the scene objects that show the bodies: a zooming camera, a geometry manager and, for
 * each model of the catalogue, an inactive root that can turn and be touched. The camera comes
 * first, because every root's touch source is connected to its zoom. A model with a plan in the
 * content folder gets its template here; the others are marked for a content pack. The returned
 * seams let the caller control the result, reaching the manager through a reference they test
 * before use.
 */
#include "presentation/body_presentation.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/render3d/camera.h"
#include "platform/render3d/collider.h"
#include "presentation/body_plan.h"
#include "presentation/body_template.h"
#include "presentation/camera_zoom.h"
#include "presentation/constant_body_rotation.h"
#include "presentation/drag_and_drop_3d.h"
#include "presentation/geometry_manager.h"

namespace {

std::string LowerName(ModelType type) {
  // Gives the plan's file name, so "Male" leads to male.json.
  std::string name(ToString(type));
  // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
  // hence the cast.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

CameraZoom& AddBodyCamera(platform::GameObject& parent, platform::Color background) {
  // A sibling of the camera object, not its child, so it keeps the starting position when the
  // camera moves.
  platform::GameObject& home = parent.AddChild("CameraHome", platform::TransformKind::Plain);
  home.transform().localPosition = kBodyCameraPosition;
  platform::GameObject& cameraObject = parent.AddChild("BodyCamera", platform::TransformKind::Plain);
  cameraObject.transform().localPosition = kBodyCameraPosition;
  cameraObject.AddComponent<platform::Camera>().backgroundColor = background;
  CameraZoom& zoom = cameraObject.AddComponent<CameraZoom>();
  zoom.resetValues = &home;
  zoom.fullBodyView = kBodyCameraPosition;
  zoom.zoomRange = {kBodyCameraPosition.z, kClosestBodyView};
  const platform::Ref<CameraZoom> zoomRef = &zoom;
  PinchZoom& pinch = cameraObject.AddComponent<PinchZoom>();
  pinch.onPinchZoomStarEvent.Add(&zoom, [zoomRef](const PinchZoom::PinchZoomData& d) { zoomRef->StartZoom(d); });
  pinch.onPinchZoomEvent.Add(&zoom, [zoomRef](const PinchZoom::PinchZoomData& d) { zoomRef->Look(d); });
  pinch.onPinchZoomEndEvent.Add(&zoom, [zoomRef](const PinchZoom::PinchZoomData& d) { zoomRef->EndZoom(d); });
  return zoom;
}

DragAndDrop3D& AddTouchSource(platform::GameObject& root, CameraZoom& zoom) {
  auto& collider = root.AddComponent<platform::CapsuleCollider>();
  collider.radius = kBodyTouchRadius;
  collider.height = kBodyTouchHeight;
  auto& touch = root.AddComponent<DragAndDrop3D>();
  touch.targetTranform = &root;
  const platform::Ref<CameraZoom> zoomRef = &zoom;
  touch.onScroll.Add(&zoom, [zoomRef](platform::Vec2 screen, float steps) { zoomRef->Wheel(screen, steps); });
  // A second finger makes a turn a pinch: the body stays as turned so far.
  const platform::Ref<DragAndDrop3D> touchRef = &touch;
  // Looks on the zoom's own object, where AddBodyCamera puts the PinchZoom; without one, this
  // connection is left out.
  if (auto* pinch = zoom.gameObject().GetComponent<PinchZoom>()) {
    pinch->onPinchZoomStarEvent.Add(&touch, [touchRef](const PinchZoom::PinchZoomData&) { touchRef->CancelPress(); });
  }
  return touch;
}

PresentationSeams AddBodyPresentation(platform::GameObject& parent, const BodyPresentationServices& services) {
  CameraZoom& zoom = AddBodyCamera(parent, services.background);

  platform::GameObject& bodies = parent.AddChild("Bodies", platform::TransformKind::Plain);
  platform::GameObject& managerObject = parent.AddChild("GeometryManager", platform::TransformKind::Plain);
  GeometryManager& manager = managerObject.AddComponent<GeometryManager>(services.device);
  const platform::Ref<GeometryManager> managerRef = &manager;
  // Asks the manager at the time of the call, not now, and gives no limit once the manager is
  // gone.
  auto limits = [managerRef](ElementType type) -> std::optional<std::int64_t> {
    return managerRef ? managerRef->CellLimitOf(type) : std::nullopt;
  };

  PresentationSeams seams;
  int index = 0;
  for (const std::shared_ptr<ModelDefinition>& definition : services.catalogue.modelInfos) {
    const ModelDefinition& model = *definition;
    platform::GameObject& root = bodies.AddChild(std::string(ToString(model.modelType)), platform::TransformKind::Plain);
    root.AddComponent<ConstantBodyRotation>();
    AddTouchSource(root, zoom);
    root.SetActive(false);
    GeometryManager::ModelInfo info{.index = index++, .modelType = model.modelType, .model = &root};
    const std::filesystem::path relative = std::filesystem::path("bodies") / (LowerName(model.modelType) + ".json");
    // Only a missing file leads to the content pack. A plan that exists but is faulty throws
    // BodyPlanError out of this function.
    if (std::filesystem::exists(services.resources.ContentFolder() / relative)) {
      const std::string name = std::string(ToString(model.modelType)) + "Body";
      // The relative path doubles as the source name in the reader's errors.
      auto plan = std::make_shared<const BodyPlan>(ReadBodyPlan(services.resources.File(relative), relative.string()));
      // `limits` is copied, not moved, because later models need it too.
      info.templates.push_back(BodyTemplate(name, std::move(plan), limits));
    } else {
      info.contentPackType = ContentPackType::ContentPack;
    }
    // `info` is moved from here, so the seam below takes its values from `model` and `root`. Both
    // lists keep the catalogue's order.
    manager.modelInfos.push_back(std::move(info));
    seams.models.push_back({.modelType = model.modelType, .root = &root});
  }
  // Hidden until the start-up shows it with the gameplay screen, once the
  // manager knows which models are ready.
  bodies.SetActive(false);
  seams.bodyMashParent = &bodies;
  // A manager that is gone counts as initialized, so a caller waiting on this is not held up for
  // good.
  seams.isInitialized = [managerRef] { return !managerRef || managerRef->IsInitialized(); };
  seams.releaseModelArchives = [managerRef] {
    if (managerRef) managerRef->ReleaseContentPacks();
  };
  // Sets one speed shared by all bodies, whereas spinBody below addresses a single body and does
  // nothing if it has no ConstantBodyRotation.
  seams.setRotationSpeed = [](float speed) { ConstantBodyRotation::speed() = speed; };
  seams.spinBody = [](platform::GameObject& body, float degreesPerSecond) {
    if (auto* spin = body.GetComponent<ConstantBodyRotation>()) spin->Spin(degreesPerSecond);
  };
  return seams;
}

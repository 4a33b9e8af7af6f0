#pragma once
// The body's part of the game scene: a camera looking at the middle of the
// body (zoomed by two fingers, PinchZoom into CameraZoom), one root per model
// of the catalogue (each spinning with its own ConstantBodyRotation, touched
// through a capsule collider's DragAndDrop3D, whose wheel zooms too), and the
// geometry manager with one entry per model.
// A model whose plan ships in the content folder (bodies/<model>.json) is
// part of the game, its template read now; any other comes from its pack.
//
// The game manager reaches all of it through the returned seams: the model
// roots it shows and hides, the release of received packs, the spin's
// shared speed. The scene builder puts them into GameManager::presentation.

#include <memory>

#include "core/data/model_definition.h"
#include "core/game/game_manager_seams.h"
#include "platform/files/built_in_resources.h"
#include "platform/scene/game_object.h"
#include "platform/ui/color.h"
#include "presentation/camera_zoom.h"
#include "presentation/drag_and_drop_3d.h"

namespace platform {
class Device;
}

struct BodyPresentationServices {
  const platform::BuiltInResources& resources;
  const CharacterViseModelData& catalogue;
  platform::Device* device = nullptr;  // the free-space query; null: unknown
  platform::Color background = platform::Color::Black();  // under the body and the UI
};

// Where the camera looks from: the whole body in view, in the middle of the
// gameplay screen, between the level bar and the element list.
inline constexpr platform::Vec3 kBodyCameraPosition{0, -3.5f, -40};
// The body's touch capsule, about its own y: the bodies stand about 16
// units tall and reach about 2.5 from their middle; the rest is a thumb's
// margin (from the body camera, 27 % to 73 % of the screen's width).
inline constexpr float kBodyTouchRadius = 6;
inline constexpr float kBodyTouchHeight = 18;
// The nearest the camera comes: about a third of the body in view.
inline constexpr float kClosestBodyView = -8;

// The body camera at kBodyCameraPosition, clearing to the background, with
// its zoom fed by its pinch; its home (the zoom's reset and the far end of
// its range) is the sibling "CameraHome".
CameraZoom& AddBodyCamera(platform::GameObject& parent, platform::Color background = platform::Color::Black());
// A body root's touch capsule (about its height, which the spin does not
// move) and its touch source, holding the root; the wheel over it zooms,
// and a pinch's start ends its press.
DragAndDrop3D& AddTouchSource(platform::GameObject& root, CameraZoom& zoom);

// A BodyPlanError or std::runtime_error when a shipped plan does not read
// (a fault of the build).
PresentationSeams AddBodyPresentation(platform::GameObject& parent, const BodyPresentationServices& services);

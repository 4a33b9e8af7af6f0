#pragma once
// The body's part of the game scene: a camera looking at the middle of the
// body, one root per model of the catalogue (each spinning with its own
// ConstantBodyRotation), and the geometry manager with one entry per model.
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

// A BodyPlanError or std::runtime_error when a shipped plan does not read
// (a fault of the build).
PresentationSeams AddBodyPresentation(platform::GameObject& parent, const BodyPresentationServices& services);

#pragma once
// The game scene: the UI (screens, effects, dialogs), the game manager and
// its start-up (GameStartFromHere), which loads the game database over the
// catalogue (whose rule records the balance tables were applied to) and
// brings the game up over the first seconds of the scene: the gameplay
// screen, whose one-second timer is the production tick. With no bubble or
// level bar on screen yet, nobody taps a bubble (it times out) and a full
// level bar waits for a claim.

#include <functional>
#include <string>
#include <string_view>

#include "core/data/model_definition.h"
#include "platform/scene/scene.h"

namespace platform {
class BuiltInResources;
class Device;
}

// What the scene works with; all of it outlives the scene.
struct GameSceneServices {
  platform::Device& device;
  const CharacterViseModelData& catalogue;
  const platform::BuiltInResources& resources;  // the shipped body plans
  // What the game tells the player (the no-advert notice); empty: the engine log.
  std::function<void(const std::string&)> notify;
};

inline constexpr std::string_view kGameSceneName = "game";

platform::Scene GameScene(const GameSceneServices& services);

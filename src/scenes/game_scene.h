#pragma once
// The game scene: the game manager, the game database it plays on, the UI
// and the start-up steps. The scene starts the game on its first frame: the
// database loads over the catalogue (whose rule records the balance tables
// were applied to), the game manager initialises, the first model of the
// catalogue is the active one, the level bar and the bonus bubbles run, and
// the gameplay screen is shown and started (its one-second timer is the
// production tick). With no bubble or level bar on screen yet, nobody taps
// a bubble (it times out) and a full level bar waits for a claim.

#include <functional>
#include <string>
#include <string_view>

#include "core/data/model_definition.h"
#include "platform/scene/scene.h"

namespace platform {
class Device;
}

// What the scene works with; all of it outlives the scene.
struct GameSceneServices {
  platform::Device& device;
  const CharacterViseModelData& catalogue;
  // What the game tells the player (the no-advert notice); empty: the engine log.
  std::function<void(const std::string&)> notify;
};

inline constexpr std::string_view kGameSceneName = "game";

platform::Scene GameScene(const GameSceneServices& services);

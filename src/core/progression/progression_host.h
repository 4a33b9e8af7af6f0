#pragma once
// What the level bar and the bonus bubbles work with, handed to them by the
// game manager that owns them: its end-of-frame list, the active
// configuration, the game database and the manager's object (which owns the
// bubble's ring tween). All of it outlives the systems.

#include "config/game_config.h"
#include "core/data/game_database.h"
#include "platform/scene/event.h"
#include "platform/scene/game_object.h"

struct ProgressionHost {
  platform::Event<>& customLateUpdate;
  const GameConfig& gameConfig;
  GameDatabase& gameDatabase;
  platform::GameObject& owner;
};
